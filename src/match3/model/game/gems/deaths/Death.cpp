/*
 * Builds the text of a death record, using the subclass's own class name.
 */
#include "match3/model/game/gems/deaths/Death.h"

#include "match3/model/game/gems/spawns/Spawn.h"

namespace match3 {

std::string Death::toString() const {
    // A killer that has already been freed prints as null.
    const std::shared_ptr<Gem> killer = killedBy.lock();
    return std::string("[") + className() + " killedBy=" + (killer ? killer->toStringSimple() : std::string("null")) +
           " respawn=" + (respawn ? respawn->toString() : std::string("null")) + "]";
}

} // namespace match3
