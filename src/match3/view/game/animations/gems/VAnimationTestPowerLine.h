// The plain line power: a black bar along the line that stretches to ten times its length and
// fades out in 0.3 s, while the victims are let go by distance.
#pragma once

#include "match3/view/game/animations/gems/VAnimationGem.h"

namespace rt {
class Quad;
}

namespace match3 {

class VAnimationTestPowerLine : public VAnimationGem {
public:
    // A black bar of 100 × 40 about its centre.
    static std::shared_ptr<rt::Quad> createBar();
    // The bar from nothing to ten times its length and transparent, in 0.3 s.
    static std::shared_ptr<rt::Animatable> growBar(const std::shared_ptr<rt::Quad>& bar);

    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    std::shared_ptr<rt::Animatable> play() override;
    void cleanup() override;
};

} // namespace match3
