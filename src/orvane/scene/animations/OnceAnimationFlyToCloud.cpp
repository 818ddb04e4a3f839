/*
 * Replaces the single flight of each object with two legs that together fill the same `time`: a
 * straight burst to a random ring point, then a curved path to the destination. The base timeline
 * still does the placing and fading around them.
 */
#include "orvane/scene/animations/OnceAnimationFlyToCloud.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/random/Random.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace orvane {

OnceAnimationFlyToCloud::OnceAnimationFlyToCloud(Targets targets, Place from, Place to, double time,
                                                 std::uint32_t cloudRadius, double cloudDirection, double cloudSpan)
    : OnceAnimationFlyTo(std::move(targets), std::move(from), std::move(to), time), cloudRadius(cloudRadius),
      cloudDirection(cloudDirection), cloudSpan(cloudSpan) {
    // These replace values the base constructor has set; nodes.front() exists because the field
    // starts with one node.
    interval = 0.05;
    nodes.front().distance = 0.25;
    transitionTime = 0.1 * time;
}

void OnceAnimationFlyToCloud::insertFlight(rt::Timeline& timeline, const std::shared_ptr<rt::DisplayObject>& object,
                                           std::size_t index, const rt::Point& start, const rt::Point& end,
                                           double distance, double angle) {
    const double at = static_cast<double>(index) * interval;
    const double burst = cloudDirection - cloudSpan + random->next() * 2 * cloudSpan;
    // A whole radius from 70% of the cloud's (fraction dropped) to all of it, both ends included.
    const auto low = static_cast<std::uint32_t>(std::floor(0.7 * cloudRadius));
    // A cloudRadius of 200 gives low 140 and 61 possible values, 140 to 200.
    const std::uint32_t radius = low + static_cast<std::uint32_t>(std::floor(random->next() * (cloudRadius - low + 1)));
    const rt::Point cloud{start.x + radius * std::cos(burst), start.y + radius * std::sin(burst)};

    timeline.insert(rt::Tween::to(object, 0.3 * time, rt::TweenVars{{"x", cloud.x}, {"y", cloud.y}}.ease(ease)), at);
    rt::TweenVars flight;
    // distance and angle still describe source to destination, so shares in nodes are not measured
    // from the cloud point.
    flight.path("x", "y", buildPath(cloud, end, distance, angle, nodes)).ease(ease);
    timeline.insert(rt::Tween::to(object, 0.7 * time, flight), at + 0.3 * time);
}

} // namespace orvane
