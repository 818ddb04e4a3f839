// Switched on before a level: turns one random eligible gem into a colour bomb at the start.
#pragma once

#include "match3/model/player/Booster.h"

#include <string_view>

namespace match3 {

class BoosterBomb : public Booster {
public:
    static constexpr std::string_view TYPE = "bomb";

    BoosterBomb();

    const char* className() const override { return "BoosterBomb"; }
};

} // namespace match3
