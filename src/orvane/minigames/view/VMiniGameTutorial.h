// The view of one tutorial step: the screen dimmed but for a zone around the step's target, rounded
// corners in the zone, an arrow pointing at it, the step's text beside it and a delayed skip
// button. It turns the step's trigger (a tap, the button, a tap on a display object, a promise)
// into the fulfilment of the step's promise, and the skip into its rejection with "cancelled".
// The theme builds it once; the UI host sets it up for every step.
#pragma once

#include "orvane/minigames/view/TutorialOptions.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/TouchListener.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Animatable;
class DelayedCall;
class DisplayObjectContainer;
} // namespace rt

namespace orvane {

class CycledAnimation;
class NextTap;
class Text;

class VMiniGameTutorial : public Container {
public:
    VMiniGameTutorial();
    ~VMiniGameTutorial() override;

    // Building, once.
    // A dimming piece; the pieces are, in order, left, right, top and bottom.
    void addOverlay(const std::shared_ptr<rt::DisplayObject>& o);
    // Top left, top right, bottom right, bottom left, each mirrored to reach into the zone; a
    // missing piece is skipped.
    void addCorners(const std::shared_ptr<rt::DisplayObject>& tl, const std::shared_ptr<rt::DisplayObject>& tr,
                    const std::shared_ptr<rt::DisplayObject>& br, const std::shared_ptr<rt::DisplayObject>& bl);
    void addLabel(const std::shared_ptr<Text>& t);
    // Pivot at its right edge, half-way down; it bobs along its axis.
    void addArrow(const std::shared_ptr<rt::DisplayObject>& o);
    void addNext(const std::shared_ptr<Button>& b);
    // Optional: a piece over the zone (a transparent 100 × 100 quad without one) at the bottom of the
    // overlay layer; while a trigger object is set, every touch on it but a hover goes to the trigger
    // instead and stops there.
    void addTouchCatcher(std::shared_ptr<rt::DisplayObject> d = nullptr);

    // Per step.
    using Container::setup;
    virtual void setup(const TutorialOptions& options);
    virtual void setText(const std::string& text);
    // Lays the pieces out around the zone; returns the zone.
    virtual rt::Rectangle update();
    void resize(double width, double height) override;
    // Cancels the pending arming and drops the trigger.
    void cleanup() override;
    // The animations; none here, so the host goes on at once.
    virtual std::shared_ptr<rt::Animatable> playShow();
    virtual std::shared_ptr<rt::Animatable> playChange();
    virtual std::shared_ptr<rt::Animatable> playHide();
    // Arms the trigger and the skip; resolves with the options' onShow, else true.
    virtual Promise<Value> onShow();
    void dispose() override;

    // The step's promise: the trigger's value, or "cancelled" when skipped.
    Promise<Value> promise() const { return _deferred.promise(); }
    // The union of the target's elements in this view's pixels, grown by padding; an empty zone at
    // the centre without a target.
    rt::Rectangle updatePixelZone(const std::optional<TutorialTarget>& target);
    const rt::Rectangle& pixelZone() const { return _pixelZone; }
    const rt::Point& pixelCenter() const { return _pixelCenter; }

    std::shared_ptr<rt::DisplayObject> piece(std::size_t index) const;
    std::shared_ptr<rt::DisplayObject> ol() const { return piece(0); }
    std::shared_ptr<rt::DisplayObject> or_() const { return piece(1); }
    std::shared_ptr<rt::DisplayObject> ot() const { return piece(2); }
    std::shared_ptr<rt::DisplayObject> ob() const { return piece(3); }
    std::shared_ptr<rt::DisplayObject> ctl() const { return corners[0]; }
    std::shared_ptr<rt::DisplayObject> ctr() const { return corners[1]; }
    std::shared_ptr<rt::DisplayObject> cbr() const { return corners[2]; }
    std::shared_ptr<rt::DisplayObject> cbl() const { return corners[3]; }

    std::vector<std::shared_ptr<rt::DisplayObject>> overlays;
    std::array<std::shared_ptr<rt::DisplayObject>, 4> corners;
    std::shared_ptr<rt::DisplayObject> arrow;
    std::shared_ptr<Text> label;
    std::shared_ptr<Button> button;
    int margin = 20;
    int padding = 5;
    std::optional<TutorialTarget> target;
    TutorialTrigger trigger;
    TutorialOptions options;
    const std::shared_ptr<rt::DisplayObjectContainer> layerOverlay;

protected:
    virtual void addTrigger(const std::shared_ptr<rt::DisplayObject>& o);
    virtual void removeTrigger();
    // After the delay, the next tap outside the target ends the step: fulfilled, or skipped.
    void armTap(double delayS, bool skip);
    // The button hidden, its click ending the step, shown after the delay.
    void armButton(double delayS, bool skip);
    void cancelArming();
    void settle(bool skip, const Value& value = true);
    // The target's display objects, which a "tap" does not count.
    std::vector<std::shared_ptr<rt::DisplayObject>> targetObjects() const;

    rt::Rectangle _pixelZone{100, 100, 300, 300};
    rt::Point _pixelCenter{0, 0};
    std::unique_ptr<CycledAnimation> _arrowAnimation;
    std::shared_ptr<rt::DisplayObject> _trigger;
    TouchListener _triggerTouchListener;
    std::shared_ptr<Button> _triggerButton;
    Button::ClickHandler _triggerButtonClick;
    std::shared_ptr<rt::DelayedCall> _skipTween;
    std::shared_ptr<rt::DisplayObject> _touchCatcher;
    Deferred<Value> _deferred;

private:
    std::unique_ptr<NextTap> nextTap_;
    double arrowWidth_ = 0;
    // The wrapper put on a trigger button, to tell whether something replaced it meanwhile.
    Button::ClickHandler wrapper_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
