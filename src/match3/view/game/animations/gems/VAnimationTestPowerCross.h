// The plain cross power: two black bars at right angles (straight or diagonal) that stretch and
// fade as the line's bar does, while the victims are let go by distance.
#pragma once

#include "match3/view/game/animations/gems/VAnimationGem.h"

namespace rt {
class DisplayObjectContainer;
class Quad;
} // namespace rt

namespace match3 {

class VAnimationTestPowerCross : public VAnimationGem {
public:
    std::shared_ptr<rt::DisplayObjectContainer> container;
    std::shared_ptr<rt::Quad> bars[2];

    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    std::shared_ptr<rt::Animatable> play() override;
    void cleanup() override;
};

} // namespace match3
