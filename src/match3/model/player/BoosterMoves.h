// The continue offer when a level fails other than by a ticking gem: adds moves to the move limit.
#pragma once

#include "match3/model/player/Booster.h"

#include <string_view>

namespace match3 {

class BoosterMoves : public Booster {
public:
    static constexpr std::string_view TYPE = "moves";

    BoosterMoves();

    unsigned moves = 5;

    const char* className() const override { return "BoosterMoves"; }
};

} // namespace match3
