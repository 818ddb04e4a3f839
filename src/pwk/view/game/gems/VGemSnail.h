// The item to bring down: the "snail" skeleton, looping "idle" on the board and posed on it as a
// HUD icon; its ghost plays "surprised" as it starts to fly to the objectives.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

namespace pwk {

class VGemSnail : public VGemPWKSkeletal {
public:
    void setupIdle() override;
    std::shared_ptr<rt::Animatable> playObjectiveCollected() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
