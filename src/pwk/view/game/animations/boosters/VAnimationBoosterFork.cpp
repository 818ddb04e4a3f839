/*
 * Plays the "fork" skeleton with "hit" as its hit animation and no hit delay.
 */
#include "pwk/view/game/animations/boosters/VAnimationBoosterFork.h"

#include "orvane/scene/skeletal/SkeletalAnimation.h"

namespace pwk {

VAnimationBoosterFork::VAnimationBoosterFork() {
    animHit = "hit";
    animHitDelay = 0;
}

std::shared_ptr<rt::DisplayObject> VAnimationBoosterFork::createDisplay() {
    return createSkeletal("fork");
}

} // namespace pwk
