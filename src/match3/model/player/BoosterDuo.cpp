/*
 * Builds the before-game booster keyed "duo", which needs no cell.
 */
#include "match3/model/player/BoosterDuo.h"

namespace match3 {

BoosterDuo::BoosterDuo() : Booster(std::string(TYPE), VISIBILITY_BEFORE_GAME) {}

} // namespace match3
