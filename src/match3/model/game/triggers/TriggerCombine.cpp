/*
 * Judges the other gem alone, not the own one, and resets combinedWith to null on each failed
 * check.
 */
#include "match3/model/game/triggers/TriggerCombine.h"

#include "match3/model/game/gems/Gem.h"

namespace match3 {

bool TriggerCombine::check(Gem* other) {
    isTriggered = other != nullptr && other->canTriggerCombine && !other->isMoving && other->isAlive;
    combinedWith = isTriggered ? other : nullptr;
    return isTriggered;
}

} // namespace match3
