// A horizontal shake that dies away: swings right, back, left, back with amplitudes falling as
// 1/k², then stands on its start position again.
#pragma once

#include "orvane/scene/animations/OnceAnimation.h"

#include <cstdint>

namespace rt {
struct Point;
}

namespace orvane {

class OnceAnimationShake : public OnceAnimation {
public:
    explicit OnceAnimationShake(std::shared_ptr<rt::DisplayObject> target, double time = 0.3, double maxOffsetX = 30,
                                std::uint32_t iterations = 5);
    ~OnceAnimationShake() override;

    // A new shake from the target's current position, or the running one unchanged.
    std::shared_ptr<rt::Animatable> play() override;

    std::uint32_t iterations;
    double maxOffsetX;

protected:
    virtual rt::Point startPosition() const;
};

} // namespace orvane
