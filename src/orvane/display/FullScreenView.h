// A full-screen dimmed overlay of the classic stage with a white header, a title and a red close
// square marked with a white cross; a click on the square disposes it. Unlike an alert it lets
// touches through.
#pragma once

#include "orvane/display/UIContainer.h"
#include "runtime/classic/TextField.h"
#include "runtime/classic/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

class FullScreenView : public UIContainer {
public:
    // Held by shared_ptr (std::make_shared).
    FullScreenView();
    ~FullScreenView() override;

    // Plain text.
    std::string title;
    std::shared_ptr<rt::classic::Sprite> overlay, header, close;
    std::shared_ptr<rt::classic::TextField> labelTitle;
    rt::classic::TextFormat formatTitle;
    double overlayAlpha = 0.8;
    std::uint32_t overlayColor = 0x000000;
    std::uint32_t headerColor = 0xFFFFFF;
    double headerAlpha = 1;
    std::uint32_t closeColor = 0xFF0000;
    unsigned headerHeight, headerPadding, closeSize, closeRadius;

    // As UIContainer's, then reposition.
    void addTo(rt::classic::DisplayObjectContainer& parent) override;
    // Draws everything for the stage's current size.
    void reposition() override;
    void dispose() override;

    bool disposed() const { return disposed_; }

private:
    rt::ListenerId closeListener_ = 0, closeTapListener_ = 0;
    bool disposed_ = false;
};

} // namespace orvane
