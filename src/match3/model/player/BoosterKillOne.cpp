/*
 * Builds the in-game booster keyed "killOne", which needs a chosen cell.
 */
#include "match3/model/player/BoosterKillOne.h"

namespace match3 {

BoosterKillOne::BoosterKillOne() : Booster(std::string(TYPE), VISIBILITY_IN_GAME) {}

} // namespace match3
