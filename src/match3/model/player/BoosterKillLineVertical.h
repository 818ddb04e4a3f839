// Clears the chosen cell's column.
#pragma once

#include "match3/model/player/BoosterKillLine.h"

#include <string_view>

namespace match3 {

// DataBoosters looks up this exact class for the pack price 2900 and first level 33, not that of
// BoosterKillLine.
class BoosterKillLineVertical : public BoosterKillLine {
public:
    static constexpr std::string_view TYPE = "killVertical";

    BoosterKillLineVertical();

    const char* className() const override { return "BoosterKillLineVertical"; }
};

} // namespace match3
