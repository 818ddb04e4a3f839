/*
 * Narrows the base check, which runs first and fills both fields; once isTriggered is true, other
 * is known to be non-null.
 */
#include "match3/model/game/triggers/TriggerCombinePowerful.h"

#include "match3/model/game/gems/Gem.h"

namespace match3 {

bool TriggerCombinePowerful::check(Gem* other) {
    TriggerCombine::check(other);
    if (isTriggered && !other->power) {
        isTriggered = false;
        combinedWith = nullptr;
    }
    return isTriggered;
}

} // namespace match3
