/*
 * Collects mouse and finger input in a queue and turns it into touch events when advanceTime runs.
 * Each round applies a batch of inputs to current_, the touches now known, then dispatches one
 * TouchEvent holding a copy of them. Mouse input becomes a touch of its own, with an optional
 * mirrored second touch while ctrl is held. cancelTouches bypasses the queue and dispatches at
 * once.
 */
#include "runtime/display/TouchProcessor.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TouchEvent.h"

#include <algorithm>

namespace rt {

void TouchProcessor::enqueue(int id, TouchPhase phase, double x, double y, double pressure, double width,
                             double height) {
    // Stationary is not an input: advanceTime derives it for touches that did not change.
    if (phase == TouchPhase::stationary)
        return;
    queue_.push_back(Input{id, phase, x, y, pressure, width, height});
}

Point TouchProcessor::mirrored(double x, double y) const {
    // Reflects the point through the stage's centre: on an 800 x 600 stage, (100, 50) gives (700,
    // 550).
    return {stage_->stageWidth() - x, stage_->stageHeight() - y};
}

void TouchProcessor::mouseDown(double x, double y) {
    // The position is kept so that a later key press or mode change, which brings no coordinates,
    // can place the mirrored touch.
    mouseX_ = x, mouseY_ = y;
    mouseDown_ = true;
    enqueue(kMouseId, TouchPhase::began, x, y);
    if (simulateMultitouch_ && ctrl_) {
        const Point m = mirrored(x, y);
        enqueue(kMirrorId, TouchPhase::began, m.x, m.y);
        mirrorActive_ = true;
    }
}

void TouchProcessor::mouseMove(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    if (!mouseDown_) {
        enqueue(kMouseId, TouchPhase::hover, x, y);
        return;
    }
    enqueue(kMouseId, TouchPhase::moved, x, y);
    if (mirrorActive_) {
        const Point m = mirrored(x, y);
        enqueue(kMirrorId, TouchPhase::moved, m.x, m.y);
    }
}

void TouchProcessor::mouseUp(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    // The press may already have been dropped by cancelTouches; its release is then ignored.
    if (!mouseDown_)
        return;
    mouseDown_ = false;
    enqueue(kMouseId, TouchPhase::ended, x, y);
    if (mirrorActive_) {
        const Point m = mirrored(x, y);
        enqueue(kMirrorId, TouchPhase::ended, m.x, m.y);
        mirrorActive_ = false;
    }
}

void TouchProcessor::setModifierKeys(bool shift, bool ctrl) {
    shift_ = shift;
    // Both edges are taken before ctrl_ is overwritten. The key states are stored even when no
    // mirroring applies, because every event carries them.
    const bool pressed = ctrl && !ctrl_, released = !ctrl && ctrl_;
    ctrl_ = ctrl;
    if (!simulateMultitouch_ || !mouseDown_)
        return;
    const Point m = mirrored(mouseX_, mouseY_);
    if (pressed && !mirrorActive_) {
        enqueue(kMirrorId, TouchPhase::began, m.x, m.y);
        mirrorActive_ = true;
    } else if (released && mirrorActive_) {
        enqueue(kMirrorId, TouchPhase::ended, m.x, m.y);
        mirrorActive_ = false;
    }
}

void TouchProcessor::setSimulateMultitouch(bool on) {
    // Switching off in mid-press lifts the mirrored touch now instead of leaving it until mouseUp.
    if (!on && mirrorActive_) {
        const Point m = mirrored(mouseX_, mouseY_);
        enqueue(kMirrorId, TouchPhase::ended, m.x, m.y);
        mirrorActive_ = false;
    }
    simulateMultitouch_ = on;
}

void TouchProcessor::cancelTouches() {
    queue_.clear();
    mouseDown_ = mirrorActive_ = false;
    if (current_.empty())
        return;
    // Hovering touches are ended as well. Equal previous and current positions make the final
    // event report no movement.
    for (Touch& t : current_) {
        t.previousGlobalX_ = t.globalX_;
        t.previousGlobalY_ = t.globalY_;
        t.phase_ = TouchPhase::ended;
        t.cancelled_ = true;
        t.timestamp_ = elapsed_;
    }
    dispatch({});
    current_.clear();
}

// The pointer is good only until current_ gains or loses a touch.
Touch* TouchProcessor::find(int id) {
    auto it = std::find_if(current_.begin(), current_.end(), [id](const Touch& t) { return t.id() == id; });
    return it == current_.end() ? nullptr : &*it;
}

std::shared_ptr<DisplayObject> TouchProcessor::hit(double x, double y) {
    DisplayObject* o = stage_->hitTest(Point{x, y});
    return o ? o->weak_from_this().lock() : nullptr;
}

void TouchProcessor::apply(const Input& in, std::vector<std::shared_ptr<DisplayObject>>& hoverEnds) {
    Touch* t = find(in.id);
    if (!t) {
        // A move or release of an unknown touch is dropped, for example from a finger still down
        // after cancelTouches.
        if (in.phase != TouchPhase::began && in.phase != TouchPhase::hover)
            return;
        current_.emplace_back(in.id);
        t = &current_.back();
        t->phase_ = in.phase;
        t->globalX_ = t->previousGlobalX_ = in.x;
        t->globalY_ = t->previousGlobalY_ = in.y;
    }
    t->previousGlobalX_ = t->globalX_;
    t->previousGlobalY_ = t->globalY_;
    t->globalX_ = in.x;
    t->globalY_ = in.y;
    t->pressure_ = in.pressure;
    t->width_ = in.width;
    t->height_ = in.height;
    t->timestamp_ = elapsed_;
    auto hover = [&] {
        auto target = hit(in.x, in.y);
        // The touch is about to point elsewhere, so the object it leaves is remembered; otherwise
        // it would not be told that the hover ended.
        if (t->target_ && t->target_ != target)
            hoverEnds.push_back(t->target_);
        t->target_ = std::move(target);
    };
    // Read before the switch changes the phase. A touch just created by a hover input counts as
    // hovering already.
    const bool hovering = t->phase_ == TouchPhase::hover;
    switch (in.phase) {
    case TouchPhase::began: {
        // A press starts where the pointer is: no movement from an earlier hover.
        t->previousGlobalX_ = in.x;
        t->previousGlobalY_ = in.y;
        auto target = hit(in.x, in.y);
        if (hovering && t->target_ && t->target_ != target)
            hoverEnds.push_back(t->target_);
        t->target_ = std::move(target);
        t->phase_ = TouchPhase::began;
        break;
    }
    case TouchPhase::hover:
    case TouchPhase::moved:
        // A pressed touch moves with its target; a hovering one finds what it is over now.
        if (hovering) {
            hover();
        } else {
            t->phase_ = TouchPhase::moved;
        }
        break;
    case TouchPhase::ended:
        // A release without a press leaves the touch hovering, with its position updated.
        if (!hovering)
            t->phase_ = TouchPhase::ended;
        break;
    case TouchPhase::stationary:
        break;
    }
}

void TouchProcessor::dispatch(const std::vector<std::shared_ptr<DisplayObject>>& hoverEnds) {
    TouchEvent event(current_, elapsed_, shift_, ctrl_);
    // Shared by both loops, so an object that is a hover's old target and also an ancestor of a
    // new one gets the event once.
    TouchEvent::Visited visited;
    for (const auto& target : hoverEnds)
        event.dispatchFrom(*target, visited);
    for (const Touch& t : event.touches())
        if (t.target())
            event.dispatchFrom(*t.target(), visited);
}

void TouchProcessor::advanceTime(double seconds) {
    elapsed_ += seconds;
    std::vector<std::shared_ptr<DisplayObject>> hoverEnds;
    std::vector<int> ids;
    // Also handles input that listeners add while a round is dispatched. With an empty queue only
    // the clock moves and no event is sent.
    while (!queue_.empty()) {
        // Touches that do not change in this round are reported as held still.
        for (Touch& t : current_)
            if (t.phase_ == TouchPhase::began || t.phase_ == TouchPhase::moved)
                t.phase_ = TouchPhase::stationary;
        // One round takes each touch's changes up to its second one.
        ids.clear();
        hoverEnds.clear();
        std::size_t n = 0;
        // Ends the batch at the first repeated id, so no phase is lost by being overwritten. For 1
        // began, 2 began, 1 moved, 1 ended the rounds are {1 began, 2 began}, {1 moved} and {1
        // ended}; touch 2 is stationary in the last two.
        for (; n < queue_.size(); ++n) {
            if (std::find(ids.begin(), ids.end(), queue_[n].id) != ids.end())
                break;
            ids.push_back(queue_[n].id);
        }
        // The batch leaves the queue before any listener runs, so input queued by a listener waits
        // for the next round.
        std::vector<Input> round(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        for (const Input& in : round)
            apply(in, hoverEnds);
        dispatch(hoverEnds);
        // Lifted touches, and hovers that left everything, are gone.
        std::erase_if(current_, [](const Touch& t) {
            return t.phase_ == TouchPhase::ended || (t.phase_ == TouchPhase::hover && !t.target_);
        });
    }
}

} // namespace rt
