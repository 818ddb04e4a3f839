// One full-width button of an alert: a label of the button's text and the handler its clicks (and
// taps) run.
#pragma once

#include "runtime/classic/Sprite.h"
#include "runtime/classic/TextField.h"
#include "runtime/classic/TextFormat.h"
#include "runtime/display/EventDispatcher.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {

class AlertButton : public rt::classic::Sprite {
public:
    AlertButton(const std::string& text, const rt::classic::TextFormat& format, std::function<void()> click);
    ~AlertButton() override;

    const std::shared_ptr<rt::classic::TextField>& label() const { return label_; }
    const std::string& text() const { return text_; }
    // Stops listening to clicks.
    void dispose();

private:
    std::shared_ptr<rt::classic::TextField> label_;
    std::string text_;
    std::function<void()> click_;
    rt::ListenerId clickListener_ = 0, tapListener_ = 0;
};

} // namespace orvane
