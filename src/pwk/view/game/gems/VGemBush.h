// The generator, shown as a bush: the "grass" skeleton with up to three small views of the gem it
// generates; each counted hit grows the next one, and the hit that fires it bursts, then all
// return to rest.
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

#include <array>
#include <string>
#include <vector>

namespace pwk {

class VGemBush : public VGemPWKSkeletal {
public:
    struct Position {
        double x, y, flip;
    };
    static constexpr std::array<Position, 3> POSITIONS{{{0, -0.7, 1}, {0.6, 0.2, -1}, {-0.5, 0.4, 1}}};

    std::shared_ptr<rt::DisplayObjectContainer> sprite;
    std::vector<std::shared_ptr<VGem>> items;

    // Every item together in 0.3 s: "grow" enlarges the first nb, "remove" hides all, "reset"
    // brings all back to rest.
    std::shared_ptr<rt::Animatable> grow(int nb, const std::string& mode = "grow");

    std::shared_ptr<rt::Animatable> playSurvive() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    void updateType() override;
};

} // namespace pwk
