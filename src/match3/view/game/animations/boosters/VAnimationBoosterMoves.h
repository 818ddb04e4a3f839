// The extra moves: before the effect, the move counter's extend flight of the booster's moves from
// where the booster comes from (the continue dialog's icon). No display of its own.
#pragma once

#include "match3/view/game/animations/boosters/VAnimationBooster.h"

namespace match3 {

class BoosterMoves;

class VAnimationBoosterMoves : public VAnimationBooster {
public:
    BoosterMoves* boosterMoves = nullptr;

    void setup(std::shared_ptr<Booster> used) override;
    std::shared_ptr<rt::Animatable> playBeforeUse(Cell* cell, rt::DisplayObject* from) override;
};

} // namespace match3
