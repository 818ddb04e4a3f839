// The board as the level runner prints it: one line per row of two-character cells, then the
// viewport, the layer grid, and one line per wall, teleporter and hidden shape.
#pragma once

#include "orvane/utils/Value.h"

#include <string>

namespace match3 {
class Grid;
}

namespace levelrun {

class BoardPrinter {
public:
    explicit BoardPrinter(const match3::Grid& grid) : grid_(&grid) {}

    // Lines, each ending in a line break.
    std::string text() const;
    orvane::Value json() const;

private:
    std::string row(unsigned y) const;
    std::string layerRow(unsigned y) const;

    const match3::Grid* grid_;
};

} // namespace levelrun
