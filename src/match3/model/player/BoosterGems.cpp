/*
 * Takes over the gem list under the key "gems", without visibility.
 */
#include "match3/model/player/BoosterGems.h"

namespace match3 {

BoosterGems::BoosterGems(std::vector<std::shared_ptr<Gem>> gems)
    : Booster(std::string(TYPE), VISIBILITY_NONE), gems(std::move(gems)) {}

} // namespace match3
