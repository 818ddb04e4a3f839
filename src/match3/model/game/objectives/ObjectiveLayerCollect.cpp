/*
 * Collects one unit for each reported layer death whose match equals the template layer's.
 * Progress comes from onDeathLayer, while getRemaining scans the grid afresh each time and keeps
 * no tally. checkIsPossible sets that scan against the goal quantity.
 */
#include "match3/model/game/objectives/ObjectiveLayerCollect.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"

namespace match3 {

ObjectiveLayerCollect::ObjectiveLayerCollect(Game& game, std::shared_ptr<Layer> layer)
    : ObjectiveLayer(game, std::string(TYPE), std::move(layer)) {
    order = 2;
}

std::shared_ptr<Objective> ObjectiveLayerCollect::fromJSON(Game& game, CLevelBuilder& reader,
                                                           const orvane::Value& json) {
    return fromLayerJSON<ObjectiveLayerCollect>(game, reader, json);
}

unsigned ObjectiveLayerCollect::getRemaining() const {
    unsigned count = 0;
    for (const auto& cell : game->grid->cells)
        if (cell && cell->layer && cell->layer->isAlive && cell->layer->match == layer->match)
            ++count;
    return count;
}

bool ObjectiveLayerCollect::onDeathLayer(Cell& cell) {
    // Deaths past the quantity are refused, so collected stops at the goal.
    if (collected >= quantity || !cell.layer || cell.layer->match != layer->match)
        return false;
    collect();
    return true;
}

void ObjectiveLayerCollect::addObjectiveScores(const std::vector<Cell*>& cells, const Cell*) {
    if (collected >= quantity)
        return;
    // Lives only decide whether the cell qualifies: a gem scoring 10 adds 10 on a layer with one
    // life or three.
    for (Cell* cell : cells)
        if (cell != nullptr && cell->gem && cell->layer && cell->layer->match == layer->match && cell->layer->lives > 0)
            cell->objectiveScore += cell->gem->score;
}

bool ObjectiveLayerCollect::checkIsPossible() {
    return getRemaining() >= quantity;
}

} // namespace match3
