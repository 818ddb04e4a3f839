/*
 * Builds skeletons at the board's scale and plays their animations by name. Both create methods
 * store what they make in the animation field, which playOnce needs; until one has succeeded,
 * playOnce returns null.
 */
#include "match3/view/game/cells/VLayerSkeletal.h"

#include "match3/controller/assets/CAssets.h"
#include "match3/view/game/grids/VGrid.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

namespace match3 {

VLayerSkeletal::~VLayerSkeletal() {
    // The animation is shared and can outlive this view, so it is switched off here.
    if (animation)
        animation->setEnabled(false);
}

double VLayerSkeletal::scale() {
    // A cell size of 128 gives a scale of 1.
    return VGrid::CELL_SIZE / 128;
}

std::shared_ptr<orvane::SkeletalAnimation>
VLayerSkeletal::createAnimationFrom(std::shared_ptr<const rt::SkeletonData> data) {
    if (!data)
        return nullptr;
    auto asset = std::make_shared<orvane::SkeletalAsset>(std::string(), std::move(data), std::nullopt);
    animation = std::make_shared<orvane::SkeletalAnimation>(asset, nullptr);
    animation->setScale(scale());
    return animation;
}

std::shared_ptr<orvane::SkeletalAnimation> VLayerSkeletal::createGridAnimation(const std::string& name) {
    return createAnimationFrom(cassets ? cassets->getGridSkeletal(name) : nullptr);
}

std::shared_ptr<rt::Animatable> VLayerSkeletal::playOnce(const std::string& name) {
    if (!animation)
        return nullptr;
    // A length of zero or less counts as nothing to play.
    const double length = animation->getDuration(name);
    if (length <= 0)
        return nullptr;
    animation->playAndDisable(name);
    // The wait is a tween of its own with the animation's length; the juggler has to advance it
    // for a caller to see the end.
    auto wait = orvane::TweenUtils::wait(length);
    rt::Loop::current().juggler().add(wait);
    return wait;
}

} // namespace match3
