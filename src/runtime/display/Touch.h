// One finger (or the mouse) as one touch event saw it: id, phase, where it is and was in stage
// coordinates, the object it touches and the time of the event.
#pragma once

#include "runtime/display/Point.h"
#include "runtime/display/TouchPhase.h"

#include <memory>

namespace rt {

class DisplayObject;

class Touch {
public:
    explicit Touch(int id) : id_(id) {}

    int id() const { return id_; }
    TouchPhase phase() const { return phase_; }
    double globalX() const { return globalX_; }
    double globalY() const { return globalY_; }
    double previousGlobalX() const { return previousGlobalX_; }
    double previousGlobalY() const { return previousGlobalY_; }
    // The deepest touchable object under the touch when it began (or, hovering, now).
    const std::shared_ptr<DisplayObject>& target() const { return target_; }
    // Seconds on the touch clock when the touch last changed.
    double timestamp() const { return timestamp_; }
    double pressure() const { return pressure_; }
    double width() const { return width_; }
    double height() const { return height_; }
    // Ended because the touches were cancelled (the window lost focus), not lifted.
    bool cancelled() const { return cancelled_; }

    // In space's coordinates; null is the stage's.
    Point getLocation(const DisplayObject* space = nullptr) const;
    Point getPreviousLocation(const DisplayObject* space = nullptr) const;
    Point getMovement(const DisplayObject* space = nullptr) const;
    // The target is the object or lies inside it.
    bool isTouching(const DisplayObject* object) const;
    // The same touch as if it had begun on another object.
    Touch retargeted(std::shared_ptr<DisplayObject> target) const {
        Touch out = *this;
        out.target_ = std::move(target);
        return out;
    }

private:
    friend class TouchProcessor;

    int id_;
    TouchPhase phase_ = TouchPhase::began;
    double globalX_ = 0, globalY_ = 0, previousGlobalX_ = 0, previousGlobalY_ = 0;
    std::shared_ptr<DisplayObject> target_;
    double timestamp_ = 0;
    double pressure_ = 1, width_ = 1, height_ = 1;
    bool cancelled_ = false;
};

} // namespace rt
