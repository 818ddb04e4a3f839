// The chocolate pot of the spreader's cross: a trail of chocolate, a push at 0.4 s and the victims let go from then on.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

namespace pwk {

class VGemChocolatePot : public VGemPWKSkeletal {
public:
    // The length of the death animation, read at the first display (again while it is 0).
    static inline double DEATH_DURATION = 0;

    VGemChocolatePot();

    std::shared_ptr<rt::Animatable> playDieWithPowerCross() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
