/*
 * Carries a gem's death over to the cell beneath it and manages the cell's layers and walls. kill
 * works on the gem that is still in the cell, so it has to run before that gem is taken off the
 * grid. Model state changes first, then the run's events and the objectives hear of it, and the
 * view plays its animation last.
 */
#include "match3/controller/game/cells/CCell.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/IRunEvents.h"
#include "match3/controller/game/seams/IVCCell.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"

#include <algorithm>

namespace match3 {

void CCell::kill(Cell& cell) {
    const std::shared_ptr<Gem> gem = cell.gem;
    if (!gem)
        return;
    // A gem without a death record counts as allowed; a record can forbid the layer damage but not
    // the spreading or the wall removal below.
    const bool allowed = !gem->death || gem->death->isObjectiveAllowed;
    const std::shared_ptr<Layer> layer = cell.layer;
    if (allowed && gem->canKillLayer && layer && layer->isMortal && layer->isAlive) {
        // A layer with 2 lives drops to 1 and is peeled; with 1 it drops to 0 and dies.
        if (layer->lives > 0)
            --layer->lives;
        if (layer->lives == 0)
            layer->isAlive = false;
        // Asked only once the layer's own state is up to date; the animation for it waits until
        // the layer's has been started.
        if (cell.hidden != nullptr && cell.hidden->isAlive && cell.hidden->checkRevealed())
            cell.hidden->isAlive = false;
        if (layer->isAlive) {
            crun->events->onLayerPeeled(cell);
            crun->vccell->playLayerPeel(cell);
        } else {
            crun->events->onLayerRemoved(cell);
            onObjectivesDeathLayer(cell);
            crun->vccell->playLayerDeath(cell);
        }
        if (cell.hidden != nullptr && !cell.hidden->isAlive)
            crun->vccell->playHiddenDeath(cell);
    }
    if (gem->spreadLayer && gem->canSpreadLayer && !cell.layer)
        addLayer(cell, *gem->spreadLayer);
    // Removing a wall clears it from the cell, so go over a copy.
    const std::array<Wall*, 4> walls = cell.walls;
    // Only walls that killWall has already brought down to 0 lives go here; the others stay.
    for (Wall* wall : walls)
        if (wall != nullptr && wall->isMortal && wall->lives == 0)
            removeWall(*wall);
}

void CCell::killWall(Wall& wall, const PropertyPower*) {
    if (wall.isMortal && wall.lives > 0) {
        --wall.lives;
        crun->events->onWallHit(wall);
    }
}

void CCell::removeWall(Wall& wall) {
    Grid& grid = *crun->game->grid;
    // The grid drops its reference; the view still plays the break.
    std::shared_ptr<Wall> keep;
    auto it = std::find_if(grid.walls.begin(), grid.walls.end(), [&](const auto& w) { return w.get() == &wall; });
    if (it != grid.walls.end())
        keep = *it;
    grid.removeWall(wall);
    crun->events->onWallRemoved(wall);
    crun->vccell->playWallBreak(wall);
}

void CCell::addLayer(Cell& cell, const Layer& layer) {
    // The copy gives each cell its own lives count, since the same layer object can be spread to
    // several cells.
    cell.setLayer(layer.clone());
    onObjectivesAddLayer(cell);
    crun->vccell->playLayerAdd(cell);
}

std::vector<Gem*> CCell::getGemsOnCells(const std::vector<Cell*>& cells) const {
    std::vector<Gem*> out;
    out.reserve(cells.size());
    for (Cell* cell : cells)
        if (cell != nullptr && cell->gem)
            out.push_back(cell->gem.get());
    return out;
}

void CCell::onObjectivesDeathLayer(Cell& cell) {
    crun->cobjectives->onDeathLayer(cell);
}

void CCell::onObjectivesAddLayer(Cell& cell) {
    crun->cobjectives->onAddLayer(cell);
}

} // namespace match3
