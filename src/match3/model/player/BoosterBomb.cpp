/*
 * Builds the before-game booster keyed "bomb", which needs no cell.
 */
#include "match3/model/player/BoosterBomb.h"

namespace match3 {

BoosterBomb::BoosterBomb() : Booster(std::string(TYPE), VISIBILITY_BEFORE_GAME) {}

} // namespace match3
