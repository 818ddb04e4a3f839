/*
 * Builds the booster keyed "defuse", shown neither before nor in a game.
 */
#include "match3/model/player/BoosterDefuse.h"

namespace match3 {

BoosterDefuse::BoosterDefuse() : Booster(std::string(TYPE), VISIBILITY_NONE) {}

} // namespace match3
