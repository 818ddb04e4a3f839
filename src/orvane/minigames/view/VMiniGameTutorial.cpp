/*
 * Runs one tutorial step at a time: setup() opens a fresh deferred and wires an object or promise
 * trigger to it, update() measures the target and lays everything out around it, and onShow() arms
 * the delayed tap or button. Every handler keeps its own copy of the step's deferred, so what
 * fires late settles the step it was made for. Delayed callbacks also hold a weak reference to
 * life_ and do nothing once the view is gone. cleanup(), dispose() and the destructor all undo the
 * arming and the trigger.
 */
#include "orvane/minigames/view/VMiniGameTutorial.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/scene/animations/CycledAnimation.h"
#include "orvane/scene/display/NextTap.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane {

namespace {

// Looked up on the first call and kept for the later ones.
Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.view.VMiniGameTutorial"));
    return log;
}

// Works on a copy of the label's format and sets it back whole, so font, size and colour stay as
// the theme chose them.
void align(Text& label, std::string_view horizontal, std::string_view vertical) {
    rt::TextFormat format = label.format();
    format.setHorizontalAlign(horizontal);
    format.setVerticalAlign(vertical);
    label.setFormat(format);
}

// Settles the step of that deferred only, so that a late tap or promise of an earlier step
// leaves the current one alone.
void settleStep(const Deferred<Value>& step, bool skip, const Value& value) {
    // A skip drops the value: the promise is rejected with CANCELLED whatever was passed.
    if (skip)
        step.reject(Err::CANCELLED);
    else
        step.resolve(value);
}

} // namespace

// The overlay layer is the first child, so the label, arrow and button added later are drawn above
// the dimming.
VMiniGameTutorial::VMiniGameTutorial() : layerOverlay(std::make_shared<rt::DisplayObjectContainer>()) {
    addChild(layerOverlay);
}

// The trigger button may outlive this view, so its own click handler has to be put back here.
// Virtual calls in a destructor run this class's versions, not a subclass's.
VMiniGameTutorial::~VMiniGameTutorial() {
    cancelArming();
    removeTrigger();
}

// The order of the calls matters: the index in overlays is what ol(), or_(), ot() and ob() look
// up.
void VMiniGameTutorial::addOverlay(const std::shared_ptr<rt::DisplayObject>& o) {
    overlays.push_back(o);
    layerOverlay->addChild(o);
}

void VMiniGameTutorial::addCorners(const std::shared_ptr<rt::DisplayObject>& tl,
                                   const std::shared_ptr<rt::DisplayObject>& tr,
                                   const std::shared_ptr<rt::DisplayObject>& br,
                                   const std::shared_ptr<rt::DisplayObject>& bl) {
    // A negative scale flips a corner about its origin, so one top-left drawing can serve all four
    // places. Missing corners stay in the array as null to keep the indices matched to the corner
    // points in update().
    corners = {tl, tr, br, bl};
    if (tr)
        tr->setScaleX(-1);
    if (br) {
        br->setScaleX(-1);
        br->setScaleY(-1);
    }
    if (bl)
        bl->setScaleY(-1);
    for (const auto& corner : corners) {
        if (!corner)
            continue;
        // Corners lie over the zone, so they must let touches through to the target.
        corner->setTouchable(false);
        layerOverlay->addChild(corner);
    }
}

void VMiniGameTutorial::addTouchCatcher(std::shared_ptr<rt::DisplayObject> d) {
    // The size is only a start, since update() stretches the catcher over the zone; alpha 0 keeps
    // it unseen.
    if (!d) {
        auto quad = std::make_shared<rt::Quad>(100, 100, 0xFFFFFF);
        quad->setAlpha(0);
        d = quad;
    }
    if (_touchCatcher)
        _touchCatcher->removeFromParent();
    _touchCatcher = d;
    // Index 0 puts the catcher beneath the dimming pieces and corners.
    layerOverlay->addChildAt(d, 0);
    d->addEventListener(rt::Event::TOUCH, [this, life = std::weak_ptr<int>(life_)](rt::Event& e) {
        if (life.expired() || !_trigger || !_touchCatcher)
            return;
        // Only touches on the catcher are passed on, each rewritten to name the trigger as its
        // target. If none is left, as with a mere hover, the event goes on its normal way.
        const auto& event = e.as<rt::TouchEvent>();
        std::vector<rt::Touch> touches;
        for (const rt::Touch& touch : event.touches())
            if (touch.phase() != rt::TouchPhase::hover && touch.isTouching(_touchCatcher.get()))
                touches.push_back(touch.retargeted(_trigger));
        if (touches.empty())
            return;
        // The trigger may end the step and be dropped while it hears the touch.
        const auto trigger = _trigger;
        rt::TouchEvent forwarded(std::move(touches), event.timestamp(), event.shiftKey(), event.ctrlKey());
        rt::TouchEvent::Visited visited;
        forwarded.dispatchFrom(*trigger, visited);
        e.stopImmediatePropagation();
    });
}

void VMiniGameTutorial::addLabel(const std::shared_ptr<Text>& t) {
    label = t;
    // The text must not swallow taps meant for what lies under it.
    label->setTouchable(false);
    addChild(label);
}

void VMiniGameTutorial::addArrow(const std::shared_ptr<rt::DisplayObject>& o) {
    arrow = o;
    arrow->setTouchable(false);
    // The pivot sits on the right edge, so setPosition() places that edge and a negative scaleX
    // mirrors the arrow around it.
    arrowWidth_ = std::round(arrow->width());
    arrow->setPivotX(arrowWidth_);
    arrow->setPivotY(std::round(arrow->height() / 2));
    addChild(arrow);
    // The cycle moves the pivot and not the position, which update() owns. An arrow 100 wide
    // swings its pivot between 90 and 110, so it moves 10 pixels to either side of its anchor.
    _arrowAnimation =
        std::make_unique<CycledAnimation>(arrow, rt::TweenVars{{"pivotX", arrowWidth_ * 0.9}},
                                          rt::TweenVars{{"pivotX", arrowWidth_ * 1.1}}, 0.5, rt::ease::easeInOutSine);
}

void VMiniGameTutorial::addNext(const std::shared_ptr<Button>& b) {
    button = b;
    addChild(button);
}

// Prepares the next step without showing or laying out anything. The deferred must be renewed
// before the trigger is wired, because addTrigger() copies it; promises handed out for the step
// before keep their old deferred.
void VMiniGameTutorial::setup(const TutorialOptions& stepOptions) {
    options = stepOptions;
    _deferred = Deferred<Value>();
    setText(options.text.value_or(std::string()));
    target = options.target;
    trigger = options.triggerOrNone();
    // An object or a promise is wired at once. A trigger given as text, or none at all, waits for
    // onShow().
    if (const auto object = trigger.object()) {
        addTrigger(object);
    } else if (const Promise<Value>* promise = trigger.promise()) {
        // A rejected trigger rejects the step: a move whose run was cancelled must not carry the
        // script on over a board that is gone.
        const Deferred<Value> step = _deferred;
        promise->then([step](const Value& value) { step.resolve(value); },
                      [step](const Reason& reason) { step.reject(reason); });
    }
    // The corners and the touch catcher live in the same layer, so they are hidden along with the
    // dimming.
    layerOverlay->setVisible(options.overlayShown());
    // The button stays hidden until armButton() reveals it after its delay.
    if (button)
        button->setVisible(false);
}

void VMiniGameTutorial::setText(const std::string& text) {
    if (label)
        label->setText(text);
}

// Ends the step through the object in one of two ways. A button that has a click handler, in a
// step that waits for a promise, gets the handler wrapped so that the step takes on the handler's
// result. Anything else is listened to, and a click fulfils the step with true.
void VMiniGameTutorial::addTrigger(const std::shared_ptr<rt::DisplayObject>& o) {
    removeTrigger();
    const auto asButton = std::dynamic_pointer_cast<Button>(o);
    if (asButton && asButton->click && options.waitsForPromise()) {
        _triggerButton = asButton;
        _triggerButtonClick = asButton->click;
        const Deferred<Value> step = _deferred;
        std::weak_ptr<void> life = life_;
        std::weak_ptr<Button> weakButton = asButton;
        // The wrapper carries its own copy of the button's handler, runs it once per click and
        // hands the same promise to the step and to the button's caller.
        wrapper_ = Button::ClickHandler([this, life, step, weakButton, own = _triggerButtonClick]() {
            Promise<Value> result = own.callForValue();
            step.resolve(result);
            const auto clicked = weakButton.lock();
            if (clicked && clicked->click == wrapper_)
                clicked->click = own;
            if (!life.expired() && _triggerButton == clicked) {
                _triggerButton.reset();
                _triggerButtonClick = nullptr;
            }
            return result;
        });
        asButton->click = wrapper_;
        return;
    }
    _trigger = o;
    _triggerTouchListener.listen(o);
    const Deferred<Value> step = _deferred;
    _triggerTouchListener.click = [step] { step.resolve(Value(true)); };
}

// The old handler goes back only while the button still carries our wrapper, so a handler that
// someone set in the meantime survives. Everything is cleared afterwards, so a second call finds
// nothing to restore.
void VMiniGameTutorial::removeTrigger() {
    if (_triggerButton && _triggerButton->click == wrapper_)
        _triggerButton->click = _triggerButtonClick;
    _triggerButton.reset();
    _triggerButtonClick = nullptr;
    wrapper_ = nullptr;
    _triggerTouchListener.listen(nullptr);
    _triggerTouchListener.click = nullptr;
    _trigger.reset();
}

// Only elements that directly hold a display object count; rectangles and functions add nothing.
std::vector<std::shared_ptr<rt::DisplayObject>> VMiniGameTutorial::targetObjects() const {
    std::vector<std::shared_ptr<rt::DisplayObject>> objects;
    if (!target)
        return objects;
    for (const TutorialTargetElement& element : *target)
        if (const auto* object = std::get_if<std::shared_ptr<rt::DisplayObject>>(&element.value))
            objects.push_back(*object);
    return objects;
}

// Covers both stages of arming: the delay still running, and the tap listener that follows it.
void VMiniGameTutorial::cancelArming() {
    if (_skipTween) {
        _skipTween->kill();
        _skipTween.reset();
    }
    nextTap_.reset();
}

// With skip false the tap fulfils the step with true; with skip true it rejects it.
void VMiniGameTutorial::armTap(double delayS, bool skip) {
    cancelArming();
    const Deferred<Value> step = _deferred;
    _skipTween = rt::Loop::current().juggler().delayCall(
        [this, life = std::weak_ptr<void>(life_), step, skip] {
            if (life.expired())
                return;
            _skipTween.reset();
            // The listener is made only now, so taps during the delay do not count, and the
            // target's objects are read as they are when the delay ends.
            NextTap::Exclusions excluded;
            for (const auto& object : targetObjects())
                excluded.push_back(NextTap::Exclusion::object(object));
            nextTap_ = std::make_unique<NextTap>(std::move(excluded));
            nextTap_->promise().then([step, skip](bool) { settleStep(step, skip, true); });
        },
        delayS);
}

// Without a button nothing is armed, though an earlier arming is still cancelled.
void VMiniGameTutorial::armButton(double delayS, bool skip) {
    cancelArming();
    if (!button)
        return;
    button->setVisible(false);
    const Deferred<Value> step = _deferred;
    // Replaces the handler of the step before, which would otherwise still settle that step's
    // deferred.
    button->click = [step, skip] { settleStep(step, skip, true); };
    _skipTween = rt::Loop::current().juggler().delayCall(
        [this, life = std::weak_ptr<void>(life_)] {
            if (life.expired())
                return;
            _skipTween.reset();
            button->setVisible(true);
        },
        delayS);
}

// Settles the current step, unlike the handlers above, which settle the step they captured.
void VMiniGameTutorial::settle(bool skip, const Value& value) {
    settleStep(_deferred, skip, value);
}

// At most one arming is made, since taps and the button share _skipTween. A tap or button trigger
// therefore gets no separate skip. With an object or promise trigger the skip is armed only if
// skipSecured() says so; with no trigger it is armed whenever skipKind() names a tap or the
// button.
Promise<Value> VMiniGameTutorial::onShow() {
    if (trigger.isText(TutorialOptions::TAP)) {
        armTap(options.triggerDelayS(), false);
    } else if (trigger.isText(TutorialOptions::BUTTON)) {
        armButton(options.triggerDelayS(), false);
    } else if (trigger.isNone() || options.skipSecured()) {
        const std::string skip = options.skipKind();
        if (skip == TutorialOptions::TAP)
            armTap(options.skipDelayS(), true);
        else if (skip == TutorialOptions::BUTTON)
            armButton(options.skipDelayS(), true);
    }
    if (options.onShow)
        return options.onShow();
    return Promise<Value>::resolvedWith(true);
}

rt::Rectangle VMiniGameTutorial::updatePixelZone(const std::optional<TutorialTarget>& zoneTarget) {
    // Starting from inverted infinities lets the first corner set all four sides.
    constexpr double inf = std::numeric_limits<double>::infinity();
    double left = inf, top = inf, right = -inf, bottom = -inf;
    bool measured = false;
    if (zoneTarget && !zoneTarget->empty()) {
        std::optional<rt::Rectangle> previous;
        for (const TutorialTargetElement& given : *zoneTarget) {
            TutorialTargetElement element = given;
            // A function may yield another function, so this repeats until a plain value comes
            // out; an empty function stops it and is reported as unsupported below. The result is
            // held in next because fn points into element, which the assignment overwrites.
            while (const auto* fn = std::get_if<TutorialTargetElement::Fn>(&element.value)) {
                if (!*fn)
                    break;
                TutorialTargetElement next = (*fn)();
                element = std::move(next);
            }
            std::optional<rt::Rectangle> bounds;
            if (const auto* object = std::get_if<std::shared_ptr<rt::DisplayObject>>(&element.value);
                object && *object) {
                // Bounds are taken in stage space, or in the root's for an object that is not on a
                // stage, then brought into this view's space below.
                const rt::DisplayObject* space = (*object)->stage();
                if (!space)
                    space = (*object)->root();
                bounds = (*object)->getBounds(space);
            } else if (const auto* rect = std::get_if<rt::Rectangle>(&element.value)) {
                bounds = *rect;
            } else {
                log().error("getPixelZone: target type unsupported");
                // An unusable element, a null object included, falls back on the bounds before it,
                // which are already in the union; with none before it, it is skipped.
                bounds = previous;
            }
            if (!bounds)
                continue;
            previous = bounds;
            for (const rt::Point corner :
                 {rt::Point{bounds->x, bounds->y}, rt::Point{bounds->right(), bounds->bottom()}}) {
                const rt::Point local = globalToLocal(corner);
                left = std::min(left, local.x);
                top = std::min(top, local.y);
                right = std::max(right, local.x);
                bottom = std::max(bottom, local.y);
            }
            measured = true;
        }
    }
    if (!measured) {
        if (!zoneTarget || zoneTarget->empty())
            log().warn("getPixelZone: no target");
        // Nothing measured gives a zone of no size at the centre; a view 801 wide puts it at x
        // 400.
        left = right = std::floor(w() / 2);
        top = bottom = std::floor(h() / 2);
    }
    rt::Rectangle zone{left, top, right - left, bottom - top};
    // An empty zone is not padded, because update() relies on its emptiness to choose the centred
    // layout. A zone at 100, 100 sized 300 by 300 with padding 5 becomes 95, 95 sized 310 by 310,
    // and its centre 250, 250.
    if (!zone.isEmpty())
        zone =
            rt::Rectangle{zone.x - padding, zone.y - padding, zone.width + 2.0 * padding, zone.height + 2.0 * padding};
    _pixelZone = zone;
    _pixelCenter = rt::Point{zone.x + std::floor(zone.width / 2), zone.y + std::floor(zone.height / 2)};
    return _pixelZone;
}

// Null for a piece the theme did not add; update() skips those.
std::shared_ptr<rt::DisplayObject> VMiniGameTutorial::piece(std::size_t index) const {
    return index < overlays.size() ? overlays[index] : nullptr;
}

// Measures the target afresh on each call, so it also follows a target that has moved.
rt::Rectangle VMiniGameTutorial::update() {
    const double width = w();
    const double height = h();
    const rt::Rectangle zone = updatePixelZone(target);
    const auto place = [](const std::shared_ptr<rt::DisplayObject>& o, double x, double y, double pw, double ph) {
        if (!o)
            return;
        o->setPosition(x, y);
        // A zone reaching past the screen's edge would give a negative size, so sizes stop at 0.
        Container::setWidth(*o, std::max(0.0, pw));
        Container::setHeight(*o, std::max(0.0, ph));
    };
    // Left and right take the full height, top and bottom only the zone's width, so the pieces do
    // not overlap. In a view of 800 by 600 with the zone at 95, 95 sized 310 by 310, left is 95
    // wide, right starts at 405 and is 395 wide, top is 95 high and bottom 195.
    place(ol(), 0, 0, zone.x, height);
    place(or_(), zone.right(), 0, width - zone.right(), height);
    place(ot(), zone.x, 0, zone.width, zone.y);
    place(ob(), zone.x, zone.bottom(), zone.width, height - zone.bottom());
    place(_touchCatcher, zone.x, zone.y, zone.width, zone.height);

    const std::array<rt::Point, 4> cornerPoints{rt::Point{zone.x, zone.y}, rt::Point{zone.right(), zone.y},
                                                rt::Point{zone.right(), zone.bottom()},
                                                rt::Point{zone.x, zone.bottom()}};
    const bool empty = zone.isEmpty();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (!corners[i])
            continue;
        corners[i]->setPosition(cornerPoints[i].x, cornerPoints[i].y);
        corners[i]->setVisible(!empty);
    }

    const double labelW = label ? Container::getWidth(*label) : 0;
    const double labelH = label ? Container::getHeight(*label) : 0;
    const double buttonW = button ? button->w() : 0;
    const double buttonH = button ? button->h() : 0;
    std::string_view horizontal = "left";
    std::string_view vertical = "top";
    double labelX = 0, labelY = 0, buttonX = 0, buttonY = 0;
    // The side with more room gets the arrow. For a zone centred at 250 in a width of 800 it
    // stands at the zone's right edge, mirrored to point left.
    if (_pixelCenter.x < width / 2) {
        if (arrow) {
            arrow->setPosition(zone.right(), _pixelCenter.y);
            arrow->setScaleX(-std::abs(arrow->scaleX()));
        }
        // The label starts at the zone's left edge but keeps the margin on both sides. With the
        // zone at 95, a width of 800 and a margin of 20, a label 700 wide moves back to 80.
        labelX = std::min(std::max<double>(margin, zone.x), width - labelW - margin);
        buttonX = width - buttonW - margin;
    } else {
        if (arrow) {
            arrow->setPosition(zone.left(), _pixelCenter.y);
            arrow->setScaleX(std::abs(arrow->scaleX()));
        }
        horizontal = "right";
        // Here the right edges line up: a zone ending at 700 puts a label 300 wide at 400, and one
        // too wide for that stops at the margin.
        labelX = std::max<double>(zone.right() - labelW, margin);
        buttonX = margin;
    }
    // The label goes below a zone in the upper half and above one in the lower half, its text
    // aligned towards the zone, while the button takes the far edge.
    if (_pixelCenter.y < height / 2) {
        labelY = zone.bottom() + margin;
        buttonY = height - buttonH - margin;
    } else {
        vertical = "bottom";
        labelY = zone.y - labelH - margin;
        buttonY = margin;
    }
    // With no zone to point at, the text is centred and the button goes to the bottom right.
    if (empty) {
        horizontal = vertical = "center";
        labelX = std::floor((width - labelW) / 2);
        labelY = std::floor((height - labelH) / 2);
        buttonX = width - buttonW - margin;
        buttonY = height - buttonH - margin;
    }
    if (arrow)
        arrow->setVisible(!empty);
    if (label) {
        align(*label, horizontal, vertical);
        label->setPosition(labelX, labelY);
    }
    if (button)
        button->setPosition(buttonX, buttonY);
    // The cycle restarts with every layout.
    if (_arrowAnimation) {
        _arrowAnimation->stop();
        _arrowAnimation->play();
    }
    return zone;
}

void VMiniGameTutorial::resize(double width, double height) {
    // The base goes first, as update() lays out from w() and h().
    Container::resize(width, height);
    update();
}

// Settles nothing itself: a step still open keeps its promise pending.
void VMiniGameTutorial::cleanup() {
    cancelArming();
    removeTrigger();
    Container::cleanup();
}

std::shared_ptr<rt::Animatable> VMiniGameTutorial::playShow() {
    setVisible(true);
    return nullptr;
}

std::shared_ptr<rt::Animatable> VMiniGameTutorial::playChange() {
    return nullptr;
}

std::shared_ptr<rt::Animatable> VMiniGameTutorial::playHide() {
    setVisible(false);
    return nullptr;
}

void VMiniGameTutorial::dispose() {
    cancelArming();
    removeTrigger();
    // cleanup() leaves the arrow's cycle running; it ends here.
    if (_arrowAnimation)
        _arrowAnimation->stop();
    Container::dispose();
}

} // namespace orvane
