/*
 * Supplies the skeleton, the resting pose and the hit animation that the inherited layer view
 * works with.
 */
#include "pwk/view/game/cells/VLayerWaffle.h"

#include "match3/model/game/Layer.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"

#include <string>

namespace pwk {

std::shared_ptr<rt::DisplayObject> VLayerWaffle::createDisplay() {
    return createGridAnimation("waffle");
}

void VLayerWaffle::setup(std::shared_ptr<match3::Layer> shown, match3::Grid* board) {
    VLayerSkeletal::setup(std::move(shown), board);
    // Lives 0 and 1 share a pose: 3 lives give "idle_3", 0 lives "idle_1".
    if (animation && layer)
        animation->setToFrame("idle_" + std::to_string(layer->lives == 0 ? 1 : layer->lives));
}

std::shared_ptr<rt::Animatable> VLayerWaffle::playPeel() {
    return playOnce("anim");
}

} // namespace pwk
