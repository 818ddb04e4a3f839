/*
 * Shows a box whose poses and animations are picked by the gem's remaining hp, each name being
 * checked against the skeleton before use.
 */
#include "pwk/view/game/gems/VGemBox.h"

#include "match3/model/game/gems/Gem.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/tween/Tween.h"

namespace pwk {

std::shared_ptr<rt::DisplayObject> VGemBox::createDisplay() {
    return createSkeletalDisplay("boxes");
}

void VGemBox::setup(match3::Grid& g, match3::VCGem& vc, match3::Gem& model) {
    VGemPWKSkeletal::setup(g, vc, model);
    // A skeleton without a pose for this hp is left as it is.
    if (animation && animation->hasAnimation(getIdle()))
        animation->setToFrame(getIdle());
}

std::string VGemBox::getIdle() const {
    return "idle#" + std::to_string(gem ? gem->hp : 1);
}

std::string VGemBox::getSurvive() const {
    // Counts on the hit having already been taken off hp: a box going from 3 to 2 plays "anim#3"
    // and its idle is "idle#2".
    return "anim#" + std::to_string(gem ? gem->hp + 1 : 2);
}

std::shared_ptr<rt::Animatable> VGemBox::playOnce(const std::string& name) {
    if (!animation || !animation->hasAnimation(name))
        return nullptr;
    // The idle is cancelled only once the animation is known to exist, so a missing one does not
    // disturb it.
    cancelIdle();
    return animation->tweenAndDisable({name});
}

std::shared_ptr<rt::Animatable> VGemBox::playSurvive() {
    auto played = playOnce(getSurvive());
    // With no animation there is no start to wait for, so the targeted state is cleared at once.
    if (!played) {
        stopTargeted();
        return nullptr;
    }
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    return orvane::TweenUtils::onStart(played, [weak, this] {
        if (!weak.expired())
            stopTargeted();
    });
}

std::shared_ptr<rt::Animatable> VGemBox::playDie() {
    moveToForeground();
    return playOnce("anim#1");
}

} // namespace pwk
