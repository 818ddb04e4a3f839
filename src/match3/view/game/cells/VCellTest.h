// The engine's plain tile: a square coloured by the cell's state (open, generator, trigger,
// closed, disabled), with short bars toward the cells its gems come from and go to, and a black
// bar for its conveyor direction. It is drawn again whenever the grid's flow graph is rebuilt.
#pragma once

#include "match3/view/game/cells/VCell.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {
class Quad;
}

namespace match3 {

class VCellTest : public VCell {
public:
    using VCell::VCell;

    // The flow bars now drawn.
    std::vector<std::shared_ptr<rt::Quad>> arrows;
    // The conveyor bar, made on the first update.
    std::shared_ptr<rt::Quad> direction;

    void setup(Cell& cell) override;
    void update() override;
    // A bar toward the target cell, ending on the tile's edge (near its corner for a diagonal).
    void addPath(const Cell& target, std::uint32_t color);
};

} // namespace match3
