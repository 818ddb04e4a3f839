// The bubbling event of one round of touch changes: every current touch (with its phase) and one
// timestamp. Each touch's target receives it once, and so does each ancestor, however many of the
// touches lie under it.
#pragma once

#include "runtime/display/Event.h"
#include "runtime/display/Touch.h"

#include <optional>
#include <utility>
#include <vector>

namespace rt {

class TouchEvent : public Event {
public:
    TouchEvent(std::vector<Touch> touches, double timestamp, bool shiftKey = false, bool ctrlKey = false);

    const std::vector<Touch>& touches() const { return touches_; }
    // Seconds on the touch clock; one value for the whole event.
    double timestamp() const { return timestamp_; }
    bool shiftKey() const { return shiftKey_; }
    bool ctrlKey() const { return ctrlKey_; }

    // The touches on the object or inside it, optionally of one phase, in touch order.
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    // The first such touch (of the id, when it is not -1), or null.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt,
                          int id = -1) const;
    // Some touch, hovering or not, is on the object or inside it.
    bool interactsWith(const DisplayObject* target) const;

    // Objects that already had the event this round, and whether they stopped it there.
    using Visited = std::vector<std::pair<const DisplayObject*, bool>>;
    // Sends the event from target up its parents, skipping objects in visited; an object that
    // stopped the event for an earlier touch stops it again here.
    void dispatchFrom(DisplayObject& target, Visited& visited);

private:
    std::vector<Touch> touches_;
    double timestamp_;
    bool shiftKey_;
    bool ctrlKey_;
};

} // namespace rt
