// Hit by a line or a cross beam.
#pragma once

#include "match3/model/game/gems/deaths/DeathPower.h"

namespace match3 {

class DeathPowerLine : public DeathPower {
public:
    DeathPowerLine(Gem& gem, Gem* powerful) : DeathPower(gem, powerful) {}

    const char* className() const override { return "DeathPowerLine"; }
};

} // namespace match3
