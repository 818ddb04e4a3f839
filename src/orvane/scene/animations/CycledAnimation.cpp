/*
 * Turns the base animation into an endless back-and-forth one and puts the target on its start
 * values at once.
 */
#include "orvane/scene/animations/CycledAnimation.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Tween.h"

namespace orvane {

CycledAnimation::CycledAnimation(std::shared_ptr<rt::DisplayObject> target, rt::TweenVars from, rt::TweenVars to,
                                 double time, rt::EaseFn ease)
    : BaseAnimation(std::move(target), std::move(from), std::move(to), time, ease ? ease : rt::ease::easeInOutSine) {
    // The parameters were moved from above, so the fields must be used.
    this->to.repeat(-1).yoyo(true);
    if (this->target)
        rt::Tween::apply(this->target, this->from);
}

} // namespace orvane
