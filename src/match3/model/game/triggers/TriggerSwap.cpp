/*
 * Judges the other gem alone, not the own one, and resets swappedWith to null on each failed
 * check.
 */
#include "match3/model/game/triggers/TriggerSwap.h"

#include "match3/model/game/gems/Gem.h"

namespace match3 {

bool TriggerSwap::check(Gem* other) {
    isTriggered = other != nullptr && other->canTriggerSwap && !other->isMoving && other->isAlive;
    swappedWith = isTriggered ? other : nullptr;
    return isTriggered;
}

} // namespace match3
