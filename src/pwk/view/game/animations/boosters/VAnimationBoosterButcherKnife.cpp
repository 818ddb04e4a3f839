/*
 * Plays the "butcher_knife" skeleton with "hit_h" as its hit animation and a negative hit delay of
 * 0.7.
 */
#include "pwk/view/game/animations/boosters/VAnimationBoosterButcherKnife.h"

#include "orvane/scene/skeletal/SkeletalAnimation.h"

namespace pwk {

VAnimationBoosterButcherKnife::VAnimationBoosterButcherKnife() {
    animHit = "hit_h";
    animHitDelay = -0.7;
}

std::shared_ptr<rt::DisplayObject> VAnimationBoosterButcherKnife::createDisplay() {
    return createSkeletal("butcher_knife");
}

} // namespace pwk
