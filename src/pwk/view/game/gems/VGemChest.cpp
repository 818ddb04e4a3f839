/*
 * Plays the gift's two breaking parts as one tween after stopping the idle.
 */
#include "pwk/view/game/gems/VGemChest.h"

#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "runtime/tween/Tween.h"

namespace pwk {

std::shared_ptr<rt::DisplayObject> VGemChest::createDisplay() {
    return createSkeletalDisplay("gift");
}

std::shared_ptr<rt::Animatable> VGemChest::playDie() {
    moveToForeground();
    cancelIdle();
    // Without a skeleton there is no death to wait for, so null is returned.
    if (!animation)
        return nullptr;
    animation->setEnabled(true);
    // A missing part lasts nothing.
    return animation->tween({"open", "end"});
}

} // namespace pwk
