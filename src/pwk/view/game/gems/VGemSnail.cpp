/*
 * Draws a gem that keeps moving at rest, replacing the base's timed idle with an endless loop, so
 * no idle timer is armed here.
 */
#include "pwk/view/game/gems/VGemSnail.h"

#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "runtime/tween/Tween.h"

namespace pwk {

std::shared_ptr<rt::DisplayObject> VGemSnail::createDisplay() {
    return createSkeletalDisplay("snail");
}

void VGemSnail::setupIdle() {
    if (!animation || !animation->hasAnimation("idle"))
        return;
    if (!isAnimated) {
        animation->setToFrame("idle");
        return;
    }
    animation->setEnabled(true);
    animation->play("idle", true);
}

std::shared_ptr<rt::Animatable> VGemSnail::playObjectiveCollected() {
    if (!animation || !animation->hasAnimation("surprised"))
        return nullptr;
    // Enabled first because an icon's animation was merely posed, not started.
    animation->setEnabled(true);
    return animation->tween({"surprised"});
}

} // namespace pwk
