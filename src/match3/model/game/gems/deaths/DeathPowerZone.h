// Hit by a zone blast.
#pragma once

#include "match3/model/game/gems/deaths/DeathPower.h"

namespace match3 {

class DeathPowerZone : public DeathPower {
public:
    DeathPowerZone(Gem& gem, Gem* powerful) : DeathPower(gem, powerful) {}

    const char* className() const override { return "DeathPowerZone"; }
};

} // namespace match3
