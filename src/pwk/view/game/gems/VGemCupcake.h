// The cupcake of a colour bomb: "anim_double" for two bombs combined, else "anim_simple"; each
// victim is let go at a random time between 0.5 and 1.2 s, and without victims the death ends at
// once while the animation plays on.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

namespace pwk {

class VGemCupcake : public VGemPWKSkeletal {
public:
    // The lengths of the two death animations, read at the first display (again while 0).
    static inline double DEATH_DURATION_SIMPLE = 0;
    static inline double DEATH_DURATION_DOUBLE = 0;

    VGemCupcake();

    std::shared_ptr<rt::Animatable> playDieWithPowerType() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
