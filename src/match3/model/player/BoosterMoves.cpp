/*
 * Builds the booster keyed "moves", shown neither before nor in a game.
 */
#include "match3/model/player/BoosterMoves.h"

namespace match3 {

BoosterMoves::BoosterMoves() : Booster(std::string(TYPE), VISIBILITY_NONE) {}

} // namespace match3
