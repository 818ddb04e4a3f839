// A whole-number point in cell units: shape offsets and references of hidden shapes.
#pragma once

namespace match3 {

struct GridPoint {
    int x = 0;
    int y = 0;

    bool operator==(const GridPoint&) const = default;
};

} // namespace match3
