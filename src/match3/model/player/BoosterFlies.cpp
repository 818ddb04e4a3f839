/*
 * Builds the before-game booster keyed "flies", which needs no cell.
 */
#include "match3/model/player/BoosterFlies.h"

namespace match3 {

BoosterFlies::BoosterFlies() : Booster(std::string(TYPE), VISIBILITY_BEFORE_GAME) {}

} // namespace match3
