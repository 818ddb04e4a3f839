// A gem dying in a match; matchingAll is every gem of the match.
#pragma once

#include "match3/model/game/gems/deaths/Death.h"

#include <vector>

namespace match3 {

class DeathMatch : public Death {
public:
    DeathMatch(Gem& gem, const std::vector<Gem*>& matchingAll) : Death(gem) {
        this->matchingAll.reserve(matchingAll.size());
        for (Gem* g : matchingAll)
            this->matchingAll.push_back(weakOf(g));
    }

    std::vector<std::weak_ptr<Gem>> matchingAll;

    const char* className() const override { return "DeathMatch"; }
};

} // namespace match3
