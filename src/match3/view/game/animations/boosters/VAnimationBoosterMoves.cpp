/*
 * Plays only the step before the effect, and leaves the flight itself to the game screen.
 */
#include "match3/view/game/animations/boosters/VAnimationBoosterMoves.h"

#include "match3/model/player/BoosterMoves.h"
#include "match3/view/game/games/VGame.h"

namespace match3 {

void VAnimationBoosterMoves::setup(std::shared_ptr<Booster> used) {
    VAnimationBooster::setup(std::move(used));
    // Borrowed from booster, so it must be set anew with it; another booster class gives null and
    // playBeforeUse then plays nothing.
    boosterMoves = dynamic_cast<BoosterMoves*>(booster.get());
}

std::shared_ptr<rt::Animatable> VAnimationBoosterMoves::playBeforeUse(Cell*, rt::DisplayObject* from) {
    if (!vgame || !boosterMoves)
        return nullptr;
    return vgame->playExtendLimit(boosterMoves->moves, from);
}

} // namespace match3
