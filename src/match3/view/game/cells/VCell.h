// The tile view of one cell. This holds what the board's layer stack reads and sets on it: its
// cell, the layer view and the hidden-shape view that lie on it, and the refresh after the cell
// changed. The view stands at its cell's pixel centre.
#pragma once

#include "match3/view/game/VGameContainer.h"
#include "match3/view/game/grids/IVGridElement.h"

#include <memory>

namespace match3 {

class Cell;
class VHidden;
class VLayer;

class VCell : public VGameContainer, public IVGridElement {
public:
    using VGameContainer::VGameContainer;

    Cell* cell = nullptr;
    // Set and cleared by the layer stack.
    std::shared_ptr<VLayer> vlayer;
    std::shared_ptr<VHidden> vhidden;

    // Draws the tile again from its cell.
    virtual void update() = 0;
};

} // namespace match3
