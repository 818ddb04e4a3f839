// In a level, removes the gem of the chosen cell.
#pragma once

#include "match3/model/player/Booster.h"

#include <string_view>

namespace match3 {

class BoosterKillOne : public Booster {
public:
    static constexpr std::string_view TYPE = "killOne";

    BoosterKillOne();

    const char* className() const override { return "BoosterKillOne"; }
};

} // namespace match3
