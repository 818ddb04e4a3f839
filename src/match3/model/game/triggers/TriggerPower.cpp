/*
 * A gem without a power is set off by any non-null power; killedBy is recorded even when the gem's
 * own power refuses.
 */
#include "match3/model/game/triggers/TriggerPower.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyPower.h"

namespace match3 {

bool TriggerPower::check(const PropertyPower* power) {
    isTriggered = power != nullptr && (!gem->power || gem->power->canBeTriggeredBy(*power));
    killedBy = power ? power->gem : nullptr;
    return isTriggered;
}

} // namespace match3
