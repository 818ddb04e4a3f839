// The tutorial overlay as this game shows it: the story's hero at the bottom of the screen says the
// step's text in a callout, a gradient shades the lower half behind the hero, the dimmed layer
// zooms into the zone, and a tap-to-continue line fades in late on steps the player taps away.
// The theme builds it; the shell's overlay does the zone, the trigger and the skip.
#pragma once

#include "match3/controller/app/seams/IVMainViews.h"
#include "match3/controller/app/seams/SeamedView.h"
#include "orvane/minigames/view/VMiniGameTutorial.h"

#include <memory>
#include <string>

namespace rt {
class DelayedCall;
class Timeline;
class Tween;
} // namespace rt

namespace orvane {
class Callout;
}

namespace match3 {

class CMain;

class VTutorial : public orvane::VMiniGameTutorial {
public:
    static constexpr double HERO_X = 200;
    static constexpr double HERO_BOTTOM = 300;
    static constexpr double TAP_BOTTOM = 200;
    static constexpr double CALLOUT_X = 140;
    static constexpr double CALLOUT_Y = -70;
    static constexpr double CALLOUT_Y_LOW = -300;
    static constexpr double ALPHA_DIMMED = 0.6;
    // Undimmed to the eye, yet the quads still take the touches outside the zone.
    static constexpr double ALPHA_CLEAR = 0.01;
    static constexpr double TAP_DUE = 3;
    static constexpr double TAP_DELAY = 0.4;
    static constexpr double TAP_FADE = 1;

    VTutorial();
    ~VTutorial() override;

    // Set by the theme.
    CMain* cmain = nullptr;
    std::shared_ptr<rt::DisplayObject> gradient;
    std::shared_ptr<rt::DisplayObject> hero;
    // The hero as a character, which turns to the side it stands on; empty for the stand-in.
    SeamedView<IVCharacter> heroCharacter;
    std::shared_ptr<orvane::Callout> callout;
    std::shared_ptr<orvane::Text> tapToContinue;
    // On the left of the screen (the hero's side) unless the zone is there.
    bool heroLeft = true;

    void addGradient(const std::shared_ptr<rt::DisplayObject>& g);
    // The story's hero, happy; a blank stand-in in an app without a story.
    void addHero();
    void addCallout(const std::shared_ptr<orvane::Callout>& c);
    void addTapToContinue(const std::shared_ptr<orvane::Text>& t);

    // Writes the callout; the shell's label stays empty.
    void setText(const std::string& text) override;
    rt::Rectangle update() override;
    std::shared_ptr<rt::Animatable> playShow() override;
    std::shared_ptr<rt::Animatable> playChange() override;
    std::shared_ptr<rt::Animatable> playHide() override;
    void cleanup() override;
    void dispose() override;

    // The line's showing, due TAP_DUE seconds from now on a "tap" step; hidden otherwise.
    void scheduleTapToContinue();
    // Cancels a pending showing; invisible at alpha 0 at once.
    void hideTapToContinue();

protected:
    // The running show, change or hide; stopped by the next.
    std::shared_ptr<rt::Animatable> play(std::shared_ptr<rt::Timeline> timeline);
    void setHeroEnabled(bool enabled);

    std::shared_ptr<rt::DelayedCall> _delayTapToContinueTween;
    std::shared_ptr<rt::Tween> _tapToContinueFade;
    std::shared_ptr<rt::Animatable> _animation;
    double heroX_ = HERO_X;
    double calloutX_ = 0;
};

} // namespace match3
