/*
 * Builds a timeline of paired swings to opposite sides, each pair smaller and quicker than the one
 * before, around the position recorded by play. Its completion calls stop, which puts that
 * position back from `from` and empties `tween`, so that play can start a new shake.
 */
#include "orvane/scene/animations/OnceAnimationShake.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Point.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace orvane {

OnceAnimationShake::OnceAnimationShake(std::shared_ptr<rt::DisplayObject> target, double time, double maxOffsetX,
                                       std::uint32_t iterations)
    : OnceAnimation(std::move(target), {}, {}, time), iterations(iterations), maxOffsetX(maxOffsetX) {}

OnceAnimationShake::~OnceAnimationShake() {
    // The timeline may outlive the preset; its completion must not reach back into it.
    if (tween)
        tween->onComplete = nullptr;
}

rt::Point OnceAnimationShake::startPosition() const {
    return {target->x(), target->y()};
}

std::shared_ptr<rt::Animatable> OnceAnimationShake::play() {
    // A second shake started midway would take a displaced x as its start.
    if (tween || !target)
        return tween;
    const rt::Point start = startPosition();
    from = rt::TweenVars{{"x", start.x}, {"y", start.y}};
    auto timeline = std::make_shared<rt::Timeline>();
    double sign = 1;
    for (std::uint32_t k = 1; k <= iterations; ++k) {
        const double kk = static_cast<double>(k);
        // With the defaults, k = 1 moves 30 pixels in strokes of 0.06 s and k = 2 moves 7.5 pixels
        // in strokes of 0.03 s. Zero iterations never reach this division.
        const double step = time / (iterations * kk);
        for (int half = 0; half < 2; ++half) {
            auto swing = rt::Tween::to(target, step, rt::TweenVars{{"x", start.x + sign * maxOffsetX / (kk * kk)}});
            swing->setRepeatCount(2).setReverse(true);
            timeline->append(swing);
            sign = -sign;
        }
    }
    timeline->onComplete = [this] { stop(); };
    tween = timeline;
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

} // namespace orvane
