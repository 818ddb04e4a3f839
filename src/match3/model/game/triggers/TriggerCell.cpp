/*
 * Records whether the gem rests on a trigger cell; the null test must precede the read of
 * isTrigger.
 */
#include "match3/model/game/triggers/TriggerCell.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"

namespace match3 {

bool TriggerCell::check() {
    isTriggered = gem->isAlive && !gem->isMoving && gem->cell != nullptr && gem->cell->isTrigger;
    return isTriggered;
}

} // namespace match3
