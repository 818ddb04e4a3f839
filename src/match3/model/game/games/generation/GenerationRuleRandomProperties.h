// A weighted rule of the "after" set: the properties under `props` of its template entry are
// added to a new ordinary gem.
#pragma once

#include "match3/model/game/games/generation/GenerationRuleRandom.h"

namespace match3 {

class GenerationRuleRandomProperties : public GenerationRuleRandom {
public:
    static constexpr std::string_view TYPE = "props";

    GenerationRuleRandomProperties(Game& game, std::shared_ptr<Gem> gem, double rate = 0)
        : GenerationRuleRandom(std::string(TYPE), game, std::move(gem), rate) {
        mode = MODE_AFTER;
    }
};

} // namespace match3
