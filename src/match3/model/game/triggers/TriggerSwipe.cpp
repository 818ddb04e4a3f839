/*
 * Compares colours by their match text; the 1.5 limit admits a diagonal neighbour, about 1.41
 * away, but not a gem two cells off.
 */
#include "match3/model/game/triggers/TriggerSwipe.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"

namespace match3 {

bool TriggerSwipe::isChainable(const Gem* chain) const {
    return chain != nullptr && !chain->isMoving && chain->type && gem->type && chain->type->match == gem->type->match &&
           gem->distance(*chain) < 1.5;
}

} // namespace match3
