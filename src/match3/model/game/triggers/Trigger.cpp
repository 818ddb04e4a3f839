/*
 * Builds the text form of a trigger; isValid() is virtual, so the printed validity is the
 * subclass's own answer.
 */
#include "match3/model/game/triggers/Trigger.h"

#include "match3/model/game/gems/Gem.h"

namespace match3 {

std::string Trigger::toString() const {
    return "[Trigger gem=" + (gem ? gem->toString() : std::string("null")) +
           " isTriggered=" + (isTriggered ? "true" : "false") + " isValid=" + (isValid() ? "true" : "false") + "]";
}

} // namespace match3
