// The board's cell pitch in pixels, read by the input and the board view. The edition sets its
// own sizes before it creates each run.
#pragma once

namespace match3 {

struct BoardGeometry {
    static inline double CELL_SIZE = 114;
    static inline double CELL_SPACING = 4;

    static double pitch() { return CELL_SIZE + CELL_SPACING; }
};

} // namespace match3
