// Moves and zooms one display object inside its parent's area: one finger pans, two fingers
// pinch and pan, the wheel zooms about the pointer, and code centres the view on a point of the
// target, at once or animated. Positions stay clamped so the target covers the parent, scales
// stay in range, released gestures may glide on, and an elastic mode springs back.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"
#include "runtime/tween/Ease.h"

#include <limits>
#include <memory>
#include <optional>

namespace rt {
class DisplayObject;
class Event;
class Tween;
class Touch;
class TouchEvent;
} // namespace rt

namespace orvane {

class ZoomManager {
public:
    // Target values of a move (position in the parent, the target's own point at that position,
    // scale) with its options.
    struct Move {
        std::optional<double> x, y, pivotX, pivotY, scale;
        std::optional<double> duration, delay;
        rt::EaseFn ease = nullptr;

        bool sameValues(const Move& other) const {
            return x == other.x && y == other.y && pivotX == other.pivotX && pivotY == other.pivotY &&
                   scale == other.scale;
        }
    };

    static bool defaultTouchable;
    static bool defaultWheelEnabled;
    static double defaultWheelFactor;
    static double defaultScaleMin;
    static double defaultScaleMax;
    static double defaultInertia;
    static double defaultInertiaDuration;
    static bool defaultElastic;
    static double defaultElasticDuration;
    static bool defaultCacheBounds;
    static rt::EaseFn defaultEase;

    explicit ZoomManager(std::shared_ptr<rt::DisplayObject> target = nullptr);
    virtual ~ZoomManager();
    ZoomManager(const ZoomManager&) = delete;
    ZoomManager& operator=(const ZoomManager&) = delete;

    // Sets each setting the object names; "ease" by its name. Throws std::logic_error for a value
    // of the wrong type or an unknown ease.
    void setup(const Value& data);

    const std::shared_ptr<rt::DisplayObject>& target() const { return target_; }
    // Listens to the new target while it is on the stage; both bounds are measured again.
    void setTarget(std::shared_ptr<rt::DisplayObject> target);

    double scaleMin() const { return scaleMin_; }
    // Also the configured minimum that updateScaleMin starts from.
    void setScaleMin(double value);
    double scaleMax() const { return scaleMax_; }
    void setScaleMax(double value) { scaleMax_ = value; }

    // The target's own point at the parent's centre.
    double centerX();
    double centerY();

    // Brings the target's point (x, y) to the parent's centre; a scale, duration or delay of 0
    // counts as none. The started tween, or null when applied at once.
    std::shared_ptr<rt::Tween> centerAt(double x, double y, std::optional<double> scale = std::nullopt,
                                        std::optional<double> duration = std::nullopt,
                                        std::optional<double> delay = std::nullopt);
    // Given bounds are kept; without, they are measured (the target's in its own coordinates,
    // the parent's in its own without the target).
    void updateTargetSize(std::optional<rt::Rectangle> bounds = std::nullopt);
    void updateParentSize(std::optional<rt::Rectangle> bounds = std::nullopt);
    // The working minimum grows so the target can never be smaller than the parent.
    void updateScaleMin();
    // In the target's units, from the current centre to the one centerAt(x, y, scale) would reach.
    double distanceFromCenter(double x, double y, double scale = 1);

    bool touchable;
    bool wheelEnabled;
    double wheelFactor;
    rt::EaseFn ease;
    double inertia;
    double inertiaDuration; // seconds
    bool elastic;
    double elasticDuration; // seconds
    bool cacheBounds;

protected:
    virtual double parentCenterX();
    virtual double parentCenterY();
    virtual void attach();
    virtual void detach();
    virtual void onTouch(const rt::TouchEvent& event);
    virtual void onWheel(const rt::Event& event);
    // Carries a running move's other goals in, clamps scale and position; the same record.
    virtual Move& clamp(Move& record);
    // The clamped record when clamping changes it, else none.
    virtual std::optional<Move> elasticTest(const Move& record);
    virtual void goTo(Move record);

    std::shared_ptr<rt::DisplayObject> target_;
    std::shared_ptr<rt::Tween> lastTween_;
    double lastTimestamp_ = std::numeric_limits<double>::quiet_NaN();
    double lastPinchFactor_ = std::numeric_limits<double>::quiet_NaN();
    std::optional<rt::Rectangle> targetBounds_;
    std::optional<rt::Rectangle> parentBounds_;
    std::optional<rt::Point> lastMovement_;
    double scaleMin_;
    double scaleMax_;
    double configuredScaleMin_;

private:
    // Measures the parent again unless its bounds are cached.
    void measureParent();
    // The move that brings the target's (x, y) to the parent's centre.
    Move centering(double x, double y);
    void measure();
    void oneFinger(const rt::TouchEvent& event, const rt::Touch& touch);
    void twoFingers(const rt::TouchEvent& event, const rt::Touch& a, const rt::Touch& b);
    void removeListener(rt::ListenerId& id);

    rt::ListenerId touchId_ = 0;
    rt::ListenerId wheelId_ = 0;
    rt::ListenerId removedId_ = 0;
    rt::ListenerId addedId_ = 0;
};

} // namespace orvane
