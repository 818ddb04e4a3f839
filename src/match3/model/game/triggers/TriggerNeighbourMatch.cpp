/*
 * Stores the dying gem even when the check fails, so neighbour alone does not mean fired.
 */
#include "match3/model/game/triggers/TriggerNeighbourMatch.h"

#include "match3/model/game/gems/Gem.h"

namespace match3 {

bool TriggerNeighbourMatch::check(Gem* dying) {
    isTriggered = gem->isAlive && !gem->isMoving;
    neighbour = dying;
    return isTriggered;
}

} // namespace match3
