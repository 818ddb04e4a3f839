// A gem the end-of-level bonus turns into a line power for a move left.
#pragma once

#include "match3/model/game/gems/deaths/Death.h"

namespace match3 {

class DeathFromLimitExcess : public Death {
public:
    DeathFromLimitExcess(Gem& gem) : Death(gem) {}

    const char* className() const override { return "DeathFromLimitExcess"; }
};

} // namespace match3
