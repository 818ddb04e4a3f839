// A hit from a neighbour that died in a match.
#pragma once

#include "match3/model/game/gems/deaths/Death.h"

namespace match3 {

class DeathByNeighbour : public Death {
public:
    DeathByNeighbour(Gem& gem, Gem* neighbour) : Death(gem) { killedBy = weakOf(neighbour); }

    const char* className() const override { return "DeathByNeighbour"; }
};

} // namespace match3
