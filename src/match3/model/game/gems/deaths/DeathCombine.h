// The gem of a power-making match that turns into the power.
#pragma once

#include "match3/model/game/gems/deaths/DeathMatch.h"

namespace match3 {

class DeathCombine : public DeathMatch {
public:
    DeathCombine(Gem& gem, const std::vector<Gem*>& matchingAll) : DeathMatch(gem, matchingAll) {}

    const char* className() const override { return "DeathCombine"; }
};

} // namespace match3
