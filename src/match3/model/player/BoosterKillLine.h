// In a level, removes the gems along the chosen cell's row or column, walking out both ways by (dx, dy).
#pragma once

#include "match3/model/player/Booster.h"

#include <string>

namespace match3 {

class BoosterKillLine : public Booster {
public:
    BoosterKillLine(std::string type, int dx, int dy);

    const int dx;
    const int dy;

    const char* className() const override { return "BoosterKillLine"; }
};

} // namespace match3
