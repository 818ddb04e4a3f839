// Hit by a colour bomb.
#pragma once

#include "match3/model/game/gems/deaths/DeathPower.h"

namespace match3 {

class DeathPowerType : public DeathPower {
public:
    DeathPowerType(Gem& gem, Gem* powerful) : DeathPower(gem, powerful) {}

    const char* className() const override { return "DeathPowerType"; }
};

} // namespace match3
