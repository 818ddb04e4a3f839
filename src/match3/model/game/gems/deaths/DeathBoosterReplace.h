// A booster replacing a gem with a new one, such as a power gem. It is not reported to the
// objectives.
#pragma once

#include "match3/model/game/gems/deaths/DeathBooster.h"

#include <memory>

namespace match3 {

class DeathBoosterReplace : public DeathBooster {
public:
    // The new gem comes from the gem holding the booster when a gem carries it (a chest).
    DeathBoosterReplace(Gem& gem, std::shared_ptr<Booster> booster, std::shared_ptr<Gem> newGem);

    const char* className() const override { return "DeathBoosterReplace"; }
};

} // namespace match3
