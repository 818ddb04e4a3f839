// The base of the hits by a power; killedBy is the power gem.
#pragma once

#include "match3/model/game/gems/deaths/Death.h"

namespace match3 {

class DeathPower : public Death {
public:
    DeathPower(Gem& gem, Gem* powerful) : Death(gem) { killedBy = weakOf(powerful); }

    const char* className() const override { return "DeathPower"; }
};

} // namespace match3
