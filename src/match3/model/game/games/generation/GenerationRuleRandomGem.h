// A weighted rule of the base set: the new gem is made from its template (one colour).
#pragma once

#include "match3/model/game/games/generation/GenerationRuleRandom.h"

namespace match3 {

class GenerationRuleRandomGem : public GenerationRuleRandom {
public:
    static constexpr std::string_view TYPE = "normal";

    GenerationRuleRandomGem(Game& game, std::shared_ptr<Gem> gem, double rate = 0)
        : GenerationRuleRandom(std::string(TYPE), game, std::move(gem), rate) {}
};

} // namespace match3
