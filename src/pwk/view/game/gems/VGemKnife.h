// The knife of a line power: turned along its line, it cuts and lets its victims go from 0.2 s on.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

namespace pwk {

class VGemKnife : public VGemPWKSkeletal {
public:
    // The length of the death animation, read at the first display (again while it is 0).
    static inline double DEATH_DURATION = 0;

    VGemKnife();

    std::shared_ptr<rt::Animatable> playDieWithPowerLine() override;

protected:
    // Drawn vertical; any other line mirrored and turned a quarter turn back.
    void updateType() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
