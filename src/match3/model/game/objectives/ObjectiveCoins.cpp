/*
 * Adds up the coins of dying gems that carry a power, and marks itself as neither able to succeed
 * nor saved.
 */
#include "match3/model/game/objectives/ObjectiveCoins.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"

namespace match3 {

ObjectiveCoins::ObjectiveCoins(Game& game) : ObjectiveFly(game, std::string(TYPE)) {
    isCoins = true;
    canSucceed = false;
    isSaved = false;
}

bool ObjectiveCoins::onDeath(Cell& cell) {
    // The dying gem must still be in its cell, where its coins are read.
    if (!enabled || !cell.gem || !cell.gem->power)
        return false;
    coins += cell.gem->coins;
    return true;
}

} // namespace match3
