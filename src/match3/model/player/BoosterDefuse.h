// The continue offer after a ticking gem runs out: adds lives to every ticking gem.
#pragma once

#include "match3/model/player/Booster.h"

#include <string_view>

namespace match3 {

class BoosterDefuse : public Booster {
public:
    static constexpr std::string_view TYPE = "defuse";

    BoosterDefuse();

    unsigned lives = 5;

    const char* className() const override { return "BoosterDefuse"; }
};

} // namespace match3
