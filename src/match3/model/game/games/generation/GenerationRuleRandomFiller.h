// The first rule of the "after" set: no gem, and the share of draws that add nothing.
#pragma once

#include "match3/model/game/games/generation/GenerationRuleRandom.h"

namespace match3 {

class GenerationRuleRandomFiller : public GenerationRuleRandom {
public:
    static constexpr std::string_view TYPE = "filler";

    explicit GenerationRuleRandomFiller(Game& game) : GenerationRuleRandom(std::string(TYPE), game, nullptr, 0) {
        mode = MODE_AFTER;
    }
};

} // namespace match3
