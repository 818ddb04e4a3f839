// The teapot of a zone power: it pushes the gems round it at 0.4 s and lets its victims go from then on.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

namespace pwk {

class VGemTeapot : public VGemPWKSkeletal {
public:
    // The length of the death animation, read at the first display (again while it is 0).
    static inline double DEATH_DURATION = 0;

    VGemTeapot();

    std::shared_ptr<rt::Animatable> playDieWithPowerZone() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
