// The other gems of a power-making match, and the partner in a combine of two powers.
#pragma once

#include "match3/model/game/gems/deaths/DeathMatch.h"

namespace match3 {

class DeathCombinedBy : public DeathMatch {
public:
    DeathCombinedBy(Gem& gem, const std::vector<Gem*>& matchingAll, Gem* combinedBy) : DeathMatch(gem, matchingAll) {
        killedBy = weakOf(combinedBy);
    }

    const char* className() const override { return "DeathCombinedBy"; }
};

} // namespace match3
