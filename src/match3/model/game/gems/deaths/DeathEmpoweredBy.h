// A gem given a power by another; the gem views have an animation for it.
#pragma once

#include "match3/model/game/gems/deaths/Death.h"

namespace match3 {

class DeathEmpoweredBy : public Death {
public:
    DeathEmpoweredBy(Gem& gem, Gem* empoweredBy) : Death(gem) { killedBy = weakOf(empoweredBy); }

    const char* className() const override { return "DeathEmpoweredBy"; }
};

} // namespace match3
