// Clears the chosen cell's row.
#pragma once

#include "match3/model/player/BoosterKillLine.h"

#include <string_view>

namespace match3 {

// DataBoosters looks up this exact class for the pack price 2900 and first level 23; an entry for
// BoosterKillLine would not reach it.
class BoosterKillLineHorizontal : public BoosterKillLine {
public:
    static constexpr std::string_view TYPE = "killHorizontal";

    BoosterKillLineHorizontal();

    const char* className() const override { return "BoosterKillLineHorizontal"; }
};

} // namespace match3
