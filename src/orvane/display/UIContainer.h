// The base of the dialogs drawn on the classic stage: the density ratio every size passes through,
// the font they use, and adding to the stage with a re-layout on each resize of the stage.
#pragma once

#include "runtime/classic/Sprite.h"
#include "runtime/display/EventDispatcher.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt::classic {
class Stage;
}

namespace orvane {

class UIContainer : public rt::classic::Sprite {
public:
    // Preferred fonts, best first.
    static const std::vector<std::string> FONTS;
    // The first of FONTS the device has, else the last one; found once.
    static const std::string& FONT();

    // The ratio of design pixels to stage pixels. With the player type "Desktop" (what the app
    // runtime reports, on phones too) it is the smaller of DPI / 96 and the larger screen
    // resolution / 1000; otherwise 1. Worked out once, from the current stage (1 while there is none).
    static double ratio();
    // Works the ratio out again from that stage (start-up and tests).
    static void computeRatio(const rt::classic::Stage& stage, std::string_view playerType = "Desktop");
    // Forgets the ratio and the font, so they are found again on next use (tests).
    static void resetForTesting();

    // value × ratio to the nearest whole number (halves up), and unrounded.
    static unsigned u(double value);
    static double n(double value);

    ~UIContainer() override;

    // Adds this object to parent (on the stage) and has each resize of the stage run reposition.
    virtual void addTo(rt::classic::DisplayObjectContainer& parent);
    virtual void reposition() {}
    // Stops listening for resizes and leaves the parent.
    virtual void dispose();

protected:
    // The stage this object is on, else the current one; null when there is none.
    rt::classic::Stage* anyStage() const;
    double stageWidth() const;
    double stageHeight() const;

private:
    void stopResizes();

    rt::classic::Stage* resizeStage_ = nullptr;
    rt::ListenerId resizeListener_ = 0;
};

} // namespace orvane
