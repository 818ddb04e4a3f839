// Never held by the player; its single price is the price of a full lives refill.
#pragma once

#include "match3/model/player/Booster.h"

#include <string_view>

namespace match3 {

class BoosterLives : public Booster {
public:
    static constexpr std::string_view TYPE = "lives";

    BoosterLives();

    const char* className() const override { return "BoosterLives"; }
};

} // namespace match3
