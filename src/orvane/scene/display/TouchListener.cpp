/*
 * Turns raw touch events into the callbacks of a gesture. onTouch() collects the touches on the
 * target, runs any() and passes the first touch to follow(), which moves the gesture from none to
 * tap and perhaps to drag, and picks click or dragStop at the end. The wheel and button
 * subscriptions are separate and share only mouseEvent_. The object behind each subscription is
 * remembered, so it is removed from there even after the current display changes. Callbacks may
 * destroy the listener, so onTouch() and follow() check a copy of alive_ before using members
 * again.
 */
#include "orvane/scene/display/TouchListener.h"

#include "orvane/scene/OrvaneScene.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/loop/Loop.h"

#include <exception>

namespace orvane {

namespace {

// The native events of listenRightMiddle, in the order of TouchListener::buttonIds_.
const std::array<const std::string*, 7> buttonTypes{
    &rt::NativeMouseEvent::MIDDLE_CLICK,     &rt::NativeMouseEvent::MIDDLE_MOUSE_DOWN,
    &rt::NativeMouseEvent::MIDDLE_MOUSE_UP,  &rt::NativeMouseEvent::RIGHT_CLICK,
    &rt::NativeMouseEvent::RIGHT_MOUSE_DOWN, &rt::NativeMouseEvent::RIGHT_MOUSE_UP,
    &rt::NativeMouseEvent::CONTEXT_MENU,
};

} // namespace

TouchListener::TouchListener(const std::shared_ptr<rt::DisplayObject>& target) {
    listen(target);
}

TouchListener::~TouchListener() {
    *alive_ = false;
    // The subscribed lambdas capture this, so they must be gone before the members are.
    dispose();
}

void TouchListener::dispose() {
    listen(nullptr);
    listenWheel(false);
    listenRightMiddle(false);
}

void TouchListener::listen(const std::shared_ptr<rt::DisplayObject>& target) {
    if (auto previous = target_.lock(); previous && touchId_)
        previous->removeEventListener(touchId_);
    touchId_ = 0;
    target_ = target;
    if (target)
        touchId_ = target->addEventListener(rt::Event::TOUCH, [this](rt::Event& e) { onTouch(e); });
}

void TouchListener::listenWheel(bool enabled) {
    // Without a current scene no id is set, so a later call with true tries again; wheelEnabled_
    // holds what was asked for either way.
    if (enabled && !wheelId_) {
        if (rt::Scene* scene = rt::Scene::current()) {
            const std::shared_ptr<rt::Stage>& stage = scene->stage();
            wheelId_ = stage->addEventListener(rt::NativeMouseEvent::MOUSE_WHEEL, [this](rt::Event& e) { onWheel(e); });
            wheelStage_ = stage;
        }
    } else if (!enabled && wheelId_) {
        if (auto stage = wheelStage_.lock())
            stage->removeEventListener(wheelId_);
        wheelId_ = 0;
        wheelStage_.reset();
    }
    wheelEnabled_ = enabled;
}

void TouchListener::listenRightMiddle(bool enabled) {
    // All seven ids are set and cleared together, so the first stands for the rest.
    const bool subscribed = buttonIds_[0] != 0;
    if (enabled && !subscribed) {
        OrvaneScene* scene = OrvaneScene::current();
        if (auto native = scene ? scene->nativeStage() : nullptr) {
            for (std::size_t i = 0; i < buttonTypes.size(); ++i)
                buttonIds_[i] = native->addEventListener(*buttonTypes[i], [this](rt::Event& e) { onButton(e); });
            nativeStage_ = native;
        }
    } else if (!enabled && subscribed) {
        if (auto native = nativeStage_.lock())
            for (rt::ListenerId id : buttonIds_)
                native->removeEventListener(id);
        buttonIds_.fill(0);
        nativeStage_.reset();
    }
    rightMiddleEnabled_ = enabled;
}

std::optional<std::string_view> TouchListener::type() const {
    switch (gesture_) {
    case Gesture::tap:
        return TYPE_TAP;
    case Gesture::drag:
        return TYPE_DRAG;
    case Gesture::none:
        break;
    }
    return std::nullopt;
}

double TouchListener::speed() const {
    const double d = duration();
    // A path of 150 pixels in 500 milliseconds gives 300.
    return d > 0 ? distance_ / d : 0;
}

void TouchListener::onTouch(rt::Event& e) {
    auto* touchEvent = dynamic_cast<rt::TouchEvent*>(&e);
    const auto target = target_.lock();
    if (!touchEvent || !target)
        return;
    // The copy outlives the listener, so it can still be read after a callback has destroyed it.
    const std::shared_ptr<bool> alive = alive_;
    event_ = touchEvent;
    touches_.clear();
    for (const rt::Touch& t : touchEvent->touches())
        if (t.isTouching(target.get()))
            touches_.push_back(&t);
    // Only the first touch counts; its end resets the gesture whatever the callbacks do.
    const rt::Touch* first = touches_.empty() ? nullptr : touches_.front();
    // Read before any callback runs, so the reset below also happens when one throws.
    const bool ending = first && first->phase() == rt::TouchPhase::ended;
    std::exception_ptr error;
    try {
        any();
        if (first && *alive)
            follow(*first, *target);
    } catch (...) {
        // Held back until the gesture and event state below has been reset.
        error = std::current_exception();
    }
    if (*alive) {
        if (ending) {
            gesture_ = Gesture::none;
            distance_ = 0;
        }
        event_ = nullptr;
        touches_.clear();
    }
    // The display's dispatch reports it.
    if (error)
        std::rethrow_exception(error);
}

void TouchListener::follow(const rt::Touch& touch, const rt::DisplayObject& target) {
    // A callback may end this listener; nothing more is done then.
    const std::shared_ptr<bool> alive = alive_;
    switch (touch.phase()) {
    case rt::TouchPhase::began:
        gesture_ = Gesture::tap;
        distance_ = 0;
        startTime_ = stopTime_ = rt::Loop::current().now();
        startPoint_ = stopPoint_ = touch.getLocation(&target);
        movement_ = {};
        down();
        break;
    case rt::TouchPhase::stationary:
        movement_ = {};
        stationary();
        break;
    case rt::TouchPhase::moved:
        movement_ = touch.getMovement(&target);
        stopPoint_ = touch.getLocation(&target);
        stopTime_ = rt::Loop::current().now();
        // The path counts, not the net displacement: 20 pixels right and 20 back make 40, which
        // passes the default of 30.
        distance_ += movement_.length();
        // Only a tap can become a drag, so dragStart() runs at most once per touch, ahead of that
        // event's move(). In state none a move runs only move(), and the end runs only up().
        if (gesture_ == Gesture::tap && distance_ > dragDistance) {
            gesture_ = Gesture::drag;
            dragStart();
            if (!*alive)
                return;
        }
        move();
        break;
    case rt::TouchPhase::ended: {
        stopPoint_ = touch.getLocation(&target);
        stopTime_ = rt::Loop::current().now();
        // Taken before up(), so nothing done in that callback changes whether click() or
        // dragStop() follows.
        const Gesture gesture = gesture_;
        up();
        if (!*alive)
            return;
        if (gesture == Gesture::tap)
            click();
        else if (gesture == Gesture::drag)
            dragStop();
        break;
    }
    case rt::TouchPhase::hover:
        break;
    }
}

void TouchListener::onWheel(rt::Event& e) {
    // Here the native event travels as the data of a stage event, whereas onButton() receives it
    // directly.
    const auto* native = e.dataAs<rt::NativeMouseEvent>();
    if (!native)
        return;
    // A copy, so mouseEvent() can still be read after the dispatch.
    mouseEvent_ = *native;
    wheel(native->delta());
}

void TouchListener::onButton(rt::Event& e) {
    const auto* native = dynamic_cast<const rt::NativeMouseEvent*>(&e);
    if (!native)
        return;
    mouseEvent_ = *native;
    // A context-menu event only updates mouseEvent_; no callback belongs to it.
    const std::string& type = e.type();
    if (type == rt::NativeMouseEvent::MIDDLE_CLICK)
        middleClick();
    else if (type == rt::NativeMouseEvent::MIDDLE_MOUSE_DOWN)
        middleDown();
    else if (type == rt::NativeMouseEvent::MIDDLE_MOUSE_UP)
        middleUp();
    else if (type == rt::NativeMouseEvent::RIGHT_CLICK)
        rightClick();
    else if (type == rt::NativeMouseEvent::RIGHT_MOUSE_DOWN)
        rightDown();
    else if (type == rt::NativeMouseEvent::RIGHT_MOUSE_UP)
        rightUp();
}

} // namespace orvane
