// The cell view-controller of a board run, the maker of every cell, layer, hidden-shape, wall and
// teleporter view. This holds what the board's layer stack asks of it; each view comes set up and
// unplaced, and belongs to the caller.
#pragma once

#include "match3/controller/game/seams/IVCCell.h"
#include "match3/viewcontroller/game/VCGameController.h"

#include <memory>

namespace match3 {

class Cell;
class Hidden;
class Layer;
class Teleporter;
class VCell;
class VHidden;
class VLayer;
class VTeleporter;
class VWall;
class Wall;

class VCCell : public VCGameController<IVCCell> {
public:
    using VCGameController<IVCCell>::VCGameController;

    virtual std::shared_ptr<VCell> createVCell(Cell& cell) = 0;
    virtual std::shared_ptr<VLayer> createVLayer(const std::shared_ptr<Layer>& layer) = 0;
    virtual std::shared_ptr<VHidden> createVHidden(Hidden& hidden) = 0;
    virtual std::shared_ptr<VWall> createVWall(Wall& wall) = 0;
    virtual std::shared_ptr<VTeleporter> createVTeleporter(Teleporter& teleporter) = 0;
};

} // namespace match3
