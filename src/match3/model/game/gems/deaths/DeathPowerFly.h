// The target of a flying power.
#pragma once

#include "match3/model/game/gems/deaths/DeathPower.h"

namespace match3 {

class DeathPowerFly : public DeathPower {
public:
    DeathPowerFly(Gem& gem, Gem* powerful) : DeathPower(gem, powerful) {}

    const char* className() const override { return "DeathPowerFly"; }
};

} // namespace match3
