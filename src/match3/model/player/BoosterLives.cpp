/*
 * Builds the booster keyed "lives", shown neither before nor in a game.
 */
#include "match3/model/player/BoosterLives.h"

namespace match3 {

BoosterLives::BoosterLives() : Booster(std::string(TYPE), VISIBILITY_NONE) {}

} // namespace match3
