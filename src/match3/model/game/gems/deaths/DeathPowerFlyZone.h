// Hit around the target of a flying power.
#pragma once

#include "match3/model/game/gems/deaths/DeathPower.h"

namespace match3 {

class DeathPowerFlyZone : public DeathPower {
public:
    DeathPowerFlyZone(Gem& gem, Gem* powerful) : DeathPower(gem, powerful) {}

    const char* className() const override { return "DeathPowerFlyZone"; }
};

} // namespace match3
