// Sends one or many display objects, one after another, from a source to a destination along
// curved paths: each fades in at the source, flies and fades out on arrival.
#pragma once

#include "orvane/scene/animations/OnceAnimation.h"
#include "runtime/display/Point.h"

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace rt {
class Random;
class Timeline;
} // namespace rt

namespace orvane {

class OnceAnimationFlyTo : public OnceAnimation {
public:
    // An intermediate point of a path: based at `ratio` of the way, pushed by `distance` along
    // the flight's direction turned by `angle`, jittered by up to `radius` on each axis.
    // Distance and radius below 1 are shares of the flight's length, else pixels.
    struct Node {
        double ratio = 0.3;
        double angle = 1.5707963267948966;
        double distance = 0.5;
        double radius = 0;
    };
    // A point on the stage, a display object (its offset point, on the stage), or nothing.
    using Spot = std::variant<std::monostate, rt::Point, std::shared_ptr<rt::DisplayObject>>;
    // The same, or a function asked for one when the flight is built.
    using Place = std::variant<std::monostate, rt::Point, std::shared_ptr<rt::DisplayObject>, std::function<Spot()>>;
    using Targets = std::vector<std::shared_ptr<rt::DisplayObject>>;

    OnceAnimationFlyTo(Targets targets, Place from, Place to, double time = 1);
    OnceAnimationFlyTo(std::shared_ptr<rt::DisplayObject> target, Place from, Place to, double time = 1);

    // Builds and starts the timeline the first time; then resumes it when paused, else plays it
    // again from its start along the same paths.
    std::shared_ptr<rt::Animatable> play() override;
    // Every object back on the source point with the start transition applied.
    void stop() override;

    Targets targets;
    Place source;
    Place destination;
    double interval;
    rt::Point offsetFrom;
    rt::Point offsetTo;
    std::vector<Node> nodes{Node{}};
    double transitionTime;
    rt::TweenVars transitionStart{{"alpha", 0}, {"visible", 0}};
    rt::TweenVars transitionMoving{{"alpha", 1}};
    rt::TweenVars transitionStop{{"alpha", 0}, {"visible", 0}};
    // Pixels per second; above 0, play makes the flight last its distance over it.
    double speed = 0;
    rt::Random* random;

protected:
    virtual std::vector<rt::Point> buildPath(const rt::Point& start, const rt::Point& end, double distance,
                                             double angle, const std::vector<Node>& pathNodes);
    virtual void insertFlight(rt::Timeline& timeline, const std::shared_ptr<rt::DisplayObject>& object,
                              std::size_t index, const rt::Point& start, const rt::Point& end, double distance,
                              double angle);
    // In stage coordinates.
    virtual rt::Point resolveSource();
    virtual rt::Point resolveDestination();

    // The source point of the last build, in the first object's parent's coordinates.
    rt::Point sourcePoint_;

private:
    rt::Point resolve(const Place& place, const rt::Point& offset, rt::Point& last) const;
    rt::Point toParent(const rt::Point& stagePoint) const;
    std::shared_ptr<rt::Timeline> build();

    rt::Point lastSource_;
    rt::Point lastDestination_;
};

} // namespace orvane
