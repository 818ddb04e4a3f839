// The edition's default layer: the "ice" skeleton resting on "idle_" + lives. The hit that leaves
// k − 1 lives plays "anim_" + k; the last one plays "anim_1" and hides the layer when it ends.
#pragma once

#include "match3/view/game/cells/VLayerSkeletal.h"

namespace pwk {

class VLayerIce : public match3::VLayerSkeletal {
public:
    using VLayerSkeletal::VLayerSkeletal;

    void setup(std::shared_ptr<match3::Layer> layer, match3::Grid* grid) override;
    std::shared_ptr<rt::Animatable> playPeel() override;
    std::shared_ptr<rt::Animatable> playDeath() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
