// Calls a callback once per rendered frame with the seconds since the previous frame, but only
// while a display object is on the stage; `added` and `removed` follow the object's arrivals on the
// stage and departures from it.
#pragma once

#include "orvane/scene/Callback.h"
#include "runtime/display/EnterFrameEvent.h"
#include "runtime/display/Event.h"
#include "runtime/display/EventDispatcher.h"

#include <limits>
#include <memory>
#include <optional>

namespace rt {
class DisplayObject;
}

namespace orvane {

class FrameListener {
public:
    explicit FrameListener(const std::shared_ptr<rt::DisplayObject>& target = nullptr,
                           Callback<void(double)> frame = nullptr);
    ~FrameListener();
    FrameListener(const FrameListener&) = delete;
    FrameListener& operator=(const FrameListener&) = delete;

    // Drops the previous target's subscriptions and follows the new one (null: nothing). A target
    // already on the stage gets frames from the next one on, without `added`.
    void listen(const std::shared_ptr<rt::DisplayObject>& target);
    // Null once the target is gone.
    std::shared_ptr<rt::DisplayObject> target() const { return target_.lock(); }
    // listen(null); the listener may listen again later.
    void dispose();

    // A function of the elapsed seconds, or one without parameters.
    Callback<void(double)> frame;
    Callback<void()> added;
    Callback<void()> removed;

    // The last added-to-stage or removed-from-stage event, and the last frame event.
    const std::optional<rt::Event>& event() const { return event_; }
    const std::optional<rt::EnterFrameEvent>& eventFrame() const { return eventFrame_; }
    // Seconds since the previous frame, as the last frame event gave it; NaN before the first.
    double elapsed() const { return elapsed_; }

private:
    void onAdded(rt::Event& e);
    void onRemoved(rt::Event& e);
    void onFrame(rt::Event& e);
    void unsubscribe(rt::DisplayObject* target);

    std::weak_ptr<rt::DisplayObject> target_;
    rt::ListenerId addedId_ = 0;
    rt::ListenerId removedId_ = 0;
    rt::ListenerId frameId_ = 0;
    std::optional<rt::Event> event_;
    std::optional<rt::EnterFrameEvent> eventFrame_;
    double elapsed_ = std::numeric_limits<double>::quiet_NaN();
};

} // namespace orvane
