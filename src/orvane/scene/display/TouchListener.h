// Follows the first touch on a display object and tells a tap from a drag: a tap becomes a drag once
// the touch's path exceeds dragDistance, and only a tap ends in a click. Optionally also the wheel
// (routed to the object under the pointer, bubbling to the stage) and the native right and middle
// buttons.
#pragma once

#include "orvane/scene/Callback.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/NativeMouseEvent.h"
#include "runtime/display/Point.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class DisplayObject;
class Touch;
class TouchEvent;
} // namespace rt

namespace orvane {

class TouchListener {
public:
    inline static const std::string TYPE_TAP{"tap"};
    inline static const std::string TYPE_DRAG{"drag"};

    explicit TouchListener(const std::shared_ptr<rt::DisplayObject>& target = nullptr);
    ~TouchListener();
    TouchListener(const TouchListener&) = delete;
    TouchListener& operator=(const TouchListener&) = delete;

    // Follows the new target's touches instead (null: none); the gesture state is kept.
    void listen(const std::shared_ptr<rt::DisplayObject>& target);
    // The wheel events that reach the current display's stage.
    void listenWheel(bool enabled = true);
    // The right and middle buttons and the context menu of the current display's native stage.
    void listenRightMiddle(bool enabled = true);
    // listen(null), listenWheel(false), listenRightMiddle(false).
    void dispose();

    std::shared_ptr<rt::DisplayObject> target() const { return target_.lock(); }
    // "tap" from the start of a touch, "drag" once it went far enough, none between touches.
    std::optional<std::string_view> type() const;
    bool isDragging() const { return gesture_ == Gesture::drag; }
    // In the target's coordinates; they keep their values after a touch until the next one starts.
    const rt::Point& startPoint() const { return startPoint_; }
    const rt::Point& stopPoint() const { return stopPoint_; }
    const rt::Point& movement() const { return movement_; }
    // The path length since the touch began; back to 0 right after the end's callbacks.
    double distance() const { return distance_; }
    // Loop milliseconds at the start and at the last move or end.
    double startTime() const { return startTime_; }
    double stopTime() const { return stopTime_; }
    // Seconds from start to stop.
    double duration() const { return (stopTime_ - startTime_) * 0.001; }
    // Pixels per second; 0 without a duration.
    double speed() const;
    bool wheelListening() const { return wheelEnabled_; }
    bool rightMiddleListening() const { return rightMiddleEnabled_; }

    // While the callbacks of a touch event run: the event (to read the touched object or stop its
    // propagation) and its touches that concern the target; null and empty otherwise.
    rt::TouchEvent* event() const { return event_; }
    const std::vector<const rt::Touch*>& touches() const { return touches_; }
    // The last wheel, right or middle button event.
    const std::optional<rt::NativeMouseEvent>& mouseEvent() const { return mouseEvent_; }

    // The path length a touch must exceed to become a drag.
    std::uint32_t dragDistance = 30;

    Callback<void()> click;
    Callback<void()> down;
    Callback<void()> stationary;
    Callback<void()> move;
    Callback<void()> up;
    // Every touch event that reaches the target, hovering included.
    Callback<void()> any;
    // Given the wheel's delta.
    Callback<void(double)> wheel;
    Callback<void()> dragStart;
    Callback<void()> dragStop;
    Callback<void()> middleClick;
    Callback<void()> middleDown;
    Callback<void()> middleUp;
    Callback<void()> rightClick;
    Callback<void()> rightDown;
    Callback<void()> rightUp;

private:
    enum class Gesture { none, tap, drag };

    void onTouch(rt::Event& e);
    void follow(const rt::Touch& touch, const rt::DisplayObject& target);
    void onWheel(rt::Event& e);
    void onButton(rt::Event& e);

    std::weak_ptr<rt::DisplayObject> target_;
    rt::ListenerId touchId_ = 0;
    std::weak_ptr<rt::DisplayObject> wheelStage_;
    rt::ListenerId wheelId_ = 0;
    bool wheelEnabled_ = false;
    std::weak_ptr<rt::EventDispatcher> nativeStage_;
    std::array<rt::ListenerId, 7> buttonIds_{};
    bool rightMiddleEnabled_ = false;

    Gesture gesture_ = Gesture::none;
    rt::Point startPoint_;
    rt::Point stopPoint_;
    rt::Point movement_;
    double distance_ = 0;
    double startTime_ = 0;
    double stopTime_ = 0;
    rt::TouchEvent* event_ = nullptr;
    std::vector<const rt::Touch*> touches_;
    std::optional<rt::NativeMouseEvent> mouseEvent_;
    // Cleared by the destructor, so that a callback that destroys this listener ends the handling.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace orvane
