// A rectangle of cells: the grid's bounds and viewport, and the areas of board queries.
#pragma once

namespace match3 {

struct GridRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }

    bool operator==(const GridRect&) const = default;
};

} // namespace match3
