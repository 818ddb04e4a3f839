// Switched on before a level: turns two random eligible gems into a line and a zone power gem.
#pragma once

#include "match3/model/player/Booster.h"

#include <string_view>

namespace match3 {

class BoosterDuo : public Booster {
public:
    static constexpr std::string_view TYPE = "duo";

    BoosterDuo();

    const char* className() const override { return "BoosterDuo"; }
};

} // namespace match3
