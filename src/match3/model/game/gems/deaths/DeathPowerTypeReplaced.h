// A colour-bomb hit the gem views treat as a power death.
#pragma once

#include "match3/model/game/gems/deaths/DeathPower.h"

namespace match3 {

class DeathPowerTypeReplaced : public DeathPower {
public:
    DeathPowerTypeReplaced(Gem& gem, Gem* powerful) : DeathPower(gem, powerful) {}

    const char* className() const override { return "DeathPowerTypeReplaced"; }
};

} // namespace match3
