#include "match3/controller/game/trigger/CTrigger.h"

namespace match3 {

void CTrigger::update(double elapsed) {
    timeMatch += elapsed;
    if (timeMatch < tickMatch)
        return;
    if (!isShuffling)
        checkTriggeredAutonomous();
    timeMatch = 0;
}

} // namespace match3
