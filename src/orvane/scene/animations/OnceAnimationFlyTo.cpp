/*
 * Turns a source and a destination into one timeline that launches the objects `interval` seconds
 * apart. play calls build, which resolves both places to stage points, converts them to the first
 * target's parent's coordinates and schedules a placement, a fade-in, a flight and a fade-out per
 * object. stop relies on the source point that build saved.
 */
#include "orvane/scene/animations/OnceAnimationFlyTo.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/loop/Loop.h"
#include "runtime/random/Random.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace orvane {

// The base reads the first target before the member takes over the vector, as the move empties the
// parameter. interval and transitionTime are computed once, so a later change of time or speed
// does not rescale them.
OnceAnimationFlyTo::OnceAnimationFlyTo(Targets targets, Place from, Place to, double time)
    : OnceAnimation(targets.empty() ? nullptr : targets.front(), {}, {}, time, rt::ease::easeOutCubic),
      targets(std::move(targets)), source(std::move(from)), destination(std::move(to)), interval(0.1 * time),
      transitionTime(0.2 * time), random(&rt::Random::shared()) {}

OnceAnimationFlyTo::OnceAnimationFlyTo(std::shared_ptr<rt::DisplayObject> target, Place from, Place to, double time)
    : OnceAnimationFlyTo(Targets{std::move(target)}, std::move(from), std::move(to), time) {}

// A plain point ignores the offset. A place that yields nothing, such as an empty function or a
// null object, leaves `last` untouched, so the point of the previous build is used again.
rt::Point OnceAnimationFlyTo::resolve(const Place& place, const rt::Point& offset, rt::Point& last) const {
    Spot spot;
    if (const auto* fn = std::get_if<std::function<Spot()>>(&place)) {
        if (*fn)
            spot = (*fn)();
    } else if (const auto* point = std::get_if<rt::Point>(&place)) {
        spot = *point;
    } else if (const auto* object = std::get_if<std::shared_ptr<rt::DisplayObject>>(&place)) {
        spot = *object;
    }
    if (const auto* point = std::get_if<rt::Point>(&spot))
        last = *point;
    else if (const auto* object = std::get_if<std::shared_ptr<rt::DisplayObject>>(&spot); object && *object)
        last = (*object)->localToGlobal(offset);
    return last;
}

rt::Point OnceAnimationFlyTo::resolveSource() {
    return resolve(source, offsetFrom, lastSource_);
}

rt::Point OnceAnimationFlyTo::resolveDestination() {
    return resolve(destination, offsetTo, lastDestination_);
}

// One parent's space serves all targets, so they need to share that parent or an equivalent space.
rt::Point OnceAnimationFlyTo::toParent(const rt::Point& stagePoint) const {
    const rt::DisplayObject* parent = target ? target->parent() : nullptr;
    return parent ? parent->globalToLocal(stagePoint) : stagePoint;
}

// With start (0, 0), end (100, 0) and the default node, the base is (30, 0) and the push 0.5 * 100
// = 50 at a quarter turn, which gives (30, 50), then the end.
std::vector<rt::Point> OnceAnimationFlyTo::buildPath(const rt::Point& start, const rt::Point& end, double distance,
                                                     double angle, const std::vector<Node>& pathNodes) {
    std::vector<rt::Point> points;
    points.reserve(pathNodes.size() + 1);
    const auto resolved = [distance](double v) { return v < 1 ? v * distance : v; };
    for (const Node& node : pathNodes) {
        const double push = resolved(node.distance);
        const double jitter = resolved(node.radius);
        rt::Point p{start.x + node.ratio * (end.x - start.x), start.y + node.ratio * (end.y - start.y)};
        p.x += push * std::cos(angle + node.angle);
        p.y += push * std::sin(angle + node.angle);
        if (jitter != 0) {
            p.x += (random->next() * 2 - 1) * jitter;
            p.y += (random->next() * 2 - 1) * jitter;
        }
        points.push_back(p);
    }
    points.push_back(end);
    return points;
}

void OnceAnimationFlyTo::insertFlight(rt::Timeline& timeline, const std::shared_ptr<rt::DisplayObject>& object,
                                      std::size_t index, const rt::Point& start, const rt::Point& end, double distance,
                                      double angle) {
    const double at = static_cast<double>(index) * interval;
    rt::TweenVars flight;
    flight.path("x", "y", buildPath(start, end, distance, angle, nodes)).ease(ease);
    timeline.insert(rt::Tween::to(object, time, flight), at);
}

std::shared_ptr<rt::Timeline> OnceAnimationFlyTo::build() {
    const rt::Point start = toParent(resolveSource());
    const rt::Point end = toParent(resolveDestination());
    sourcePoint_ = start;
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx);
    // A length of 500 at speed 250 gives 2 seconds, and the field keeps that value.
    if (speed > 0)
        time = distance / speed;

    auto timeline = std::make_shared<rt::Timeline>();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto& object = targets[i];
        // A null object keeps its index, so its turn stays as a gap in the schedule.
        if (!object)
            continue;
        const double at = static_cast<double>(i) * interval;
        timeline->insert(rt::Tween::set(object, transitionStart), 0);
        // The default fade-in changes only alpha, so visibility must be switched on here. Placing
        // the object here also returns it to the source on a replay.
        timeline->call(
            [weak = std::weak_ptr<rt::DisplayObject>(object), start] {
                if (auto o = weak.lock()) {
                    o->setPosition(start.x, start.y);
                    o->setVisible(true);
                }
            },
            at);
        timeline->insert(rt::Tween::to(object, transitionTime, transitionMoving), at);
        insertFlight(*timeline, object, i, start, end, distance, angle);
        // Ends together with the flight: with time 1, the object at index 2 leaves at 0.2 and
        // fades from 1.0 to 1.2.
        timeline->insert(rt::Tween::to(object, transitionTime, transitionStop), at + time - transitionTime);
    }
    return timeline;
}

std::shared_ptr<rt::Animatable> OnceAnimationFlyTo::play() {
    if (tween) {
        if (tween->isPaused())
            tween->resume();
        else
            tween->restart();
        return tween;
    }
    if (!target)
        return nullptr;
    // Places, nodes and speed are read only here, so changes to them count after a stop, not on a
    // restart.
    tween = build();
    rt::Loop::current().juggler().add(tween);
    return tween;
}

void OnceAnimationFlyTo::stop() {
    if (tween) {
        tween->kill();
        tween.reset();
    }
    // The base's `from` is empty in this class and covers one target, so each object is reset
    // here.
    for (const auto& object : targets) {
        if (!object)
            continue;
        object->setPosition(sourcePoint_.x, sourcePoint_.y);
        rt::Tween::apply(object, transitionStart);
    }
}

} // namespace orvane
