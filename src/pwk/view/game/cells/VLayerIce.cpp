/*
 * Shows the ice through one skeleton whose animations are numbered by the lives of the layer.
 */
#include "pwk/view/game/cells/VLayerIce.h"

#include "match3/model/game/Layer.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/utils/TweenUtils.h"

#include <string>

namespace pwk {

std::shared_ptr<rt::DisplayObject> VLayerIce::createDisplay() {
    return createGridAnimation("ice");
}

void VLayerIce::setup(std::shared_ptr<match3::Layer> shown, match3::Grid* board) {
    VLayerSkeletal::setup(std::move(shown), board);
    // A layer with 2 lives rests on "idle_2".
    if (animation && layer)
        animation->setToFrame("idle_" + std::to_string(layer->lives));
}

std::shared_ptr<rt::Animatable> VLayerIce::playPeel() {
    // Counts one above the lives held now: with 1 life left it plays "anim_2", and "anim_1" is
    // left for the death.
    return layer ? playOnce("anim_" + std::to_string(layer->lives + 1)) : nullptr;
}

std::shared_ptr<rt::Animatable> VLayerIce::playDeath() {
    auto played = playOnce("anim_1");
    // Held weakly, so the completion handler does not keep the display alive.
    std::weak_ptr<rt::DisplayObject> shown = display;
    if (!played) {
        if (display)
            display->setVisible(false);
        return nullptr;
    }
    orvane::TweenUtils::on("onComplete", played, [shown] {
        if (auto d = shown.lock())
            d->setVisible(false);
    });
    return played;
}

} // namespace pwk
