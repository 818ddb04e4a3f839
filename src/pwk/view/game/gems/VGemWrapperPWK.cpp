/*
 * Draws a wrapper in two parts: the view of the gem held in respawn as the display, and a skeleton
 * above it. The skeleton is also stored as the base's animation, so inherited methods act on the
 * wrapper, not on the inner gem.
 */
#include "pwk/view/game/gems/VGemWrapperPWK.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"
#include "runtime/tween/Tween.h"

namespace pwk {

std::shared_ptr<rt::DisplayObject> VGemWrapperPWK::createDisplay() {
    match3::Gem* held = gem && gem->respawn ? gem->respawn->gem.get() : nullptr;
    if (!held || !vcgem)
        return nullptr;
    return vcgem->createVGem(*held, false, isAnimated);
}

void VGemWrapperPWK::addDisplay() {
    // The inner gem is added first so that the skeleton lands on top of it.
    VGemPWKSkeletal::addDisplay();
    // A wrapper already built is kept, so a repeated call adds no second skeleton.
    if (wrapper)
        return;
    animation = createAnimationFrom(crun ? VCGemPWK::gridSkeletalOf(*crun, skeleton_) : nullptr);
    wrapper = animation;
    if (!animation)
        return;
    addChild(animation);
    if (animation->hasAnimation(getIdleName()))
        animation->setToFrame(getIdleName());
}

std::string VGemWrapperPWK::innerMatch() const {
    match3::Gem* held = gem && gem->respawn ? gem->respawn->gem.get() : nullptr;
    return held && held->type ? held->type->match : std::string();
}

void VGemWrapperPWK::resetIdle() {
    if (!animation)
        return;
    animation->setEnabled(false);
    if (animation->hasAnimation(getIdleName()))
        animation->setToFrame(getIdleName());
}

// The move to the foreground happens even when the colour has no breaking animation and null is
// returned.
std::shared_ptr<rt::Animatable> VGemWrapperPWK::playDie() {
    moveToForeground();
    const std::string name = "anim_" + getColor();
    if (!animation || !animation->hasAnimation(name))
        return nullptr;
    animation->setEnabled(true);
    return animation->tween({name});
}

} // namespace pwk
