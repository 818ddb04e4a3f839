// The plain fly power: a black ray grows from the dying gem to each gem it hit, after a random
// pause and for a random time; the gem reached is skewed, and when every ray has arrived the
// fly's targets and then its other victims are let go. Without victims it ends at once.
#pragma once

#include "match3/view/game/animations/gems/VAnimationGem.h"

#include <vector>

namespace rt {
class DisplayObjectContainer;
class Quad;
} // namespace rt

namespace match3 {

class VAnimationTestPowerFly : public VAnimationGem {
public:
    std::shared_ptr<rt::DisplayObjectContainer> container;

    void setup(VGem& view) override;
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    std::shared_ptr<rt::Animatable> play() override;
    void cleanup() override;

private:
    double viewX_ = 0, viewY_ = 0;
};

} // namespace match3
