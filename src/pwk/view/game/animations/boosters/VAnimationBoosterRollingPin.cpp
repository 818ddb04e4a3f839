/*
 * Plays the "rolling_pin" skeleton with "hit" as its hit animation and a hit delay of -0.2.
 */
#include "pwk/view/game/animations/boosters/VAnimationBoosterRollingPin.h"

#include "orvane/scene/skeletal/SkeletalAnimation.h"

namespace pwk {

VAnimationBoosterRollingPin::VAnimationBoosterRollingPin() {
    animHit = "hit";
    animHitDelay = -0.2;
}

std::shared_ptr<rt::DisplayObject> VAnimationBoosterRollingPin::createDisplay() {
    return createSkeletal("rolling_pin");
}

} // namespace pwk
