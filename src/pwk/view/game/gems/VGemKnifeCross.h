// The two knives of a one-row cross (straight or diagonal): they let the victims go from 0.2 s on.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

namespace pwk {

class VGemKnifeCross : public VGemPWKSkeletal {
public:
    // The length of the death animation, read at the first display (again while it is 0).
    static inline double DEATH_DURATION = 0;

    VGemKnifeCross();

    std::shared_ptr<rt::Animatable> playDieWithPowerCross() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
