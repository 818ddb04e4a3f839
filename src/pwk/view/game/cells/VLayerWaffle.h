// The edition's waffle layer: the "waffle" skeleton resting on "idle_" + lives ("idle_1" once
// dead); every hit plays "anim", the last one shrinks it away.
#pragma once

#include "match3/view/game/cells/VLayerSkeletal.h"

namespace pwk {

class VLayerWaffle : public match3::VLayerSkeletal {
public:
    using VLayerSkeletal::VLayerSkeletal;

    void setup(std::shared_ptr<match3::Layer> layer, match3::Grid* grid) override;
    std::shared_ptr<rt::Animatable> playPeel() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
