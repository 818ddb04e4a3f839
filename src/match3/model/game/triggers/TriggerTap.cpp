/*
 * Fires from the own gem's state alone and keeps nothing but the flag.
 */
#include "match3/model/game/triggers/TriggerTap.h"

#include "match3/model/game/gems/Gem.h"

namespace match3 {

bool TriggerTap::check() {
    isTriggered = !gem->isMoving && gem->isAlive;
    return isTriggered;
}

} // namespace match3
