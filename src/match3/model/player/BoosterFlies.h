// Switched on before a level: turns two random eligible gems into fly power gems.
#pragma once

#include "match3/model/player/Booster.h"

#include <string_view>

namespace match3 {

class BoosterFlies : public Booster {
public:
    static constexpr std::string_view TYPE = "flies";

    BoosterFlies();

    const char* className() const override { return "BoosterFlies"; }
};

} // namespace match3
