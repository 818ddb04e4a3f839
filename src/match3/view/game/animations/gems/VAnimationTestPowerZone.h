// The plain zone power: a black square that grows to the zone's width and fades in 0.3 s, while
// the victims are let go by distance.
#pragma once

#include "match3/view/game/animations/gems/VAnimationGem.h"

namespace match3 {

class VAnimationTestPowerZone : public VAnimationGem {
public:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    std::shared_ptr<rt::Animatable> play() override;
    void cleanup() override;
};

} // namespace match3
