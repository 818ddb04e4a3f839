// A slave cell dying with its multi-cell gem.
#pragma once

#include "match3/model/game/gems/deaths/Death.h"

namespace match3 {

class DeathByMaster : public Death {
public:
    DeathByMaster(Gem& gem) : Death(gem) {}

    const char* className() const override { return "DeathByMaster"; }
};

} // namespace match3
