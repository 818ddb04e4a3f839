/*
 * Sets up the record of a replaced gem and picks its respawn by whether a gem's property carries
 * the booster.
 */
#include "match3/model/game/gems/deaths/DeathBoosterReplace.h"

#include "match3/model/game/gems/properties/PropertyBooster.h"
#include "match3/model/game/gems/spawns/SpawnFromBooster.h"
#include "match3/model/player/Booster.h"

namespace match3 {

DeathBoosterReplace::DeathBoosterReplace(Gem& gem, std::shared_ptr<Booster> b, std::shared_ptr<Gem> newGem)
    : DeathBooster(gem, std::move(b)) {
    isObjectiveAllowed = false;
    // Reads the inherited member, because the parameter b was moved into the base.
    if (booster && booster->fromProperty)
        respawn = std::make_shared<SpawnFromBooster>(std::move(newGem), booster->fromProperty->gem, booster);
    else
        respawn = std::make_shared<Spawn>(std::move(newGem));
}

} // namespace match3
