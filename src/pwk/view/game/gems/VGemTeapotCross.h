// The teapot and knife of the three-row cross a zone and a line make: the band of three columns
// is let go first, the arms of the row 0.3 s later; without victims the death ends at once while
// the animation plays on.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

namespace pwk {

class VGemTeapotCross : public VGemPWKSkeletal {
public:
    // The length of the death animation, read at the first display (again while it is 0).
    static inline double DEATH_DURATION = 0;

    VGemTeapotCross();

    std::shared_ptr<rt::Animatable> playDieWithPowerCross() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
