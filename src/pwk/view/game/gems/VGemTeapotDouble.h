// The double teapot of the zone two zones make: a harder push at 0.7 s and the victims let go from then on.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

namespace pwk {

class VGemTeapotDouble : public VGemPWKSkeletal {
public:
    // The length of the death animation, read at the first display (again while it is 0).
    static inline double DEATH_DURATION = 0;

    VGemTeapotDouble();

    std::shared_ptr<rt::Animatable> playDieWithPowerZone() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
