/*
 * Drives one tween through the shared `tween` handle: play fills it from the current `to`, `time`
 * and `ease`, or resumes it; pause and playing act on it, and stop empties it. Changes to those
 * fields therefore count only when play finds the handle empty.
 */
#include "orvane/scene/animations/BaseAnimation.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

namespace orvane {

BaseAnimation::BaseAnimation(std::shared_ptr<rt::DisplayObject> target, rt::TweenVars from, rt::TweenVars to,
                             double time, rt::EaseFn ease)
    : target(std::move(target)), from(std::move(from)), to(std::move(to)), time(time), ease(ease) {}

BaseAnimation::~BaseAnimation() = default;

std::shared_ptr<rt::Animatable> BaseAnimation::play() {
    if (tween) {
        tween->resume();
        return tween;
    }
    if (!target)
        return nullptr;
    // A null ease leaves whichever ease `to` already carries.
    if (ease)
        to.ease(ease);
    tween = rt::Loop::current().juggler().to(target, time, to);
    return tween;
}

void BaseAnimation::stop() {
    if (tween) {
        tween->kill();
        tween.reset();
    }
    if (target)
        rt::Tween::apply(target, from);
}

void BaseAnimation::pause() {
    if (tween)
        tween->pause();
}

bool BaseAnimation::playing() const {
    return tween && !tween->isPaused();
}

} // namespace orvane
