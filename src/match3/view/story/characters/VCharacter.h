// A story character on screen: the character id and expression, the drawn display (set by the
// views that draw it), mirrored on the left side, and the dialogue animations: arrive, stay,
// leave, talking and listening, handed back unstarted for the caller to play or to place in a
// timeline; and the screen pop-in beside the main screen's messages, which starts its own.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>

namespace rt {
class Animatable;
class Timeline;
class Tween;
} // namespace rt

namespace orvane {
class UiHost;
}

namespace match3 {

class VCharacter : public VContainer {
public:
    explicit VCharacter(CMain* cmain, bool isLeft = false);
    ~VCharacter() override;

    std::string character;
    std::string expression;
    bool isLeft;
    std::shared_ptr<rt::DisplayObject> display;
    double scaleBase = 1;
    double scaleFlipped = 1;
    // How far from the screen's edge a pop-in stands.
    double screenPosition = 200;

    // Builds the display the first time only, then shows the expression and mirrors.
    virtual void setup(const std::string& character, const std::string& expression);
    using VContainer::setup;

    virtual bool enabled() const { return true; }
    virtual void setEnabled(bool) {}

    // From x + 100, transparent at scale 0.6, to x, opaque at scale 0.8.
    virtual std::shared_ptr<rt::Tween> playDialogueArrive(double x, double time = 1);
    // Takes the expression at once; the display shows it when the move to x starts.
    virtual std::shared_ptr<rt::Tween> playDialogueStay(const std::string& expression, double x, double time = 1);
    // To transparent at scale 0.6.
    virtual std::shared_ptr<rt::Tween> playDialogueLeave(double time = 1);
    // To scale 1, in front of the parent's other children once past half-way.
    virtual std::shared_ptr<rt::Timeline> playDialogueTalking(double time = 1);
    // To scale 0.8.
    virtual std::shared_ptr<rt::Timeline> playDialogueListening(double time = 1);

    virtual void updateScale();

    // Untouchable, on the root's modal layer when it has no parent, placed screenPosition (200 for
    // 0) from its side's edge and kept there on resizes; slides in from 100 px further out while
    // fading in over 0.5 s, then holds for wait seconds. Started.
    virtual std::shared_ptr<rt::Timeline> playScreen(double wait = 1, double position = 0);
    // Every running animation of the view stopped, resizes no longer followed, 100 px outward
    // while fading out over 0.2 s. Started.
    virtual std::shared_ptr<rt::Timeline> hideScreen();
    // x from the side's edge, y = display height + the figure's pivot × 0.3.
    void placeOnScreen(double width, double height);

    void dispose() override;

protected:
    virtual void createDisplay() {}
    virtual void updateDisplay() {}

private:
    void stopFollowingResize();

    rt::SlotId resized_ = 0;
    // Held weakly: at shutdown the UI may go before the views it held.
    std::weak_ptr<orvane::UiHost> resizeHost_;
    // The pop-in's timeline: its hold targets nothing the juggler could find by the view.
    std::weak_ptr<rt::Timeline> screen_;
};

} // namespace match3
