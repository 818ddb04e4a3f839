// The cell controller of a run: a dying gem's effect on its cell (layer damage, hidden shapes
// uncovered, spreading, broken walls), walls losing lives and new layers.
#pragma once

#include "match3/controller/game/CGameController.h"

#include <memory>
#include <vector>

namespace match3 {

class Cell;
class Gem;
class Layer;
class PropertyPower;
class Wall;

class CCell : public CGameController {
public:
    using CGameController::CGameController;

    // The gem still standing in the cell has died: its layer, hidden shape, spreading and the
    // cell's broken walls.
    virtual void kill(Cell& cell);
    // A mortal wall with lives left loses one; it stays until a gem dies beside it.
    virtual void killWall(Wall& wall, const PropertyPower* power = nullptr);
    virtual void removeWall(Wall& wall);
    // The cell takes a copy of the layer in place of its own.
    virtual void addLayer(Cell& cell, const Layer& layer);
    // The gems standing on the cells, in order; empty cells skipped.
    std::vector<Gem*> getGemsOnCells(const std::vector<Cell*>& cells) const;

protected:
    // What the objectives controller hears of layers.
    virtual void onObjectivesDeathLayer(Cell& cell);
    virtual void onObjectivesAddLayer(Cell& cell);
};

} // namespace match3
