/*
 * Counts layers of the goal's match as they are laid, and steers aiming towards cells where laying
 * one is useful. onAddLayer does the counting. addObjectiveScores has two weightings, chosen by
 * whether the aiming gem itself lays this layer. checkIsPossible needs both room for new layers
 * and something on the board that spreads.
 */
#include "match3/model/game/objectives/ObjectiveLayerSpread.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/LayerSpreader.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/TypeSpreader.h"

namespace match3 {

ObjectiveLayerSpread::ObjectiveLayerSpread(Game& game, std::shared_ptr<Layer> layer)
    : ObjectiveLayer(game, std::string(TYPE), std::move(layer)) {
    order = 3;
}

std::shared_ptr<Objective> ObjectiveLayerSpread::fromJSON(Game& game, CLevelBuilder& reader,
                                                          const orvane::Value& json) {
    return fromLayerJSON<ObjectiveLayerSpread>(game, reader, json);
}

bool ObjectiveLayerSpread::onAddLayer(Cell& cell) {
    // No test against quantity here, so collecting goes on after the goal is met.
    if (!cell.layer || cell.layer->match != layer->match)
        return false;
    collect();
    return true;
}

void ObjectiveLayerSpread::addObjectiveScores(const std::vector<Cell*>& cells, const Cell* from) {
    const Gem* aiming = from != nullptr ? from->gem.get() : nullptr;
    // True only when the gem at the aiming cell can spread and its layer has the goal's match; a
    // null from or an empty cell gives false.
    const bool spreads = aiming != nullptr && aiming->canSpreadLayer && aiming->spreadLayer &&
                         aiming->spreadLayer->match == layer->match;
    for (Cell* cell : cells) {
        if (cell == nullptr || !cell->gem)
            continue;
        const bool ours = cell->layer && cell->layer->match == layer->match;
        if (spreads) {
            // A cell that already has the layer gains nothing from another.
            if (!ours)
                cell->objectiveScore += cell->gem->score;
        } else if (ours) {
            // Without a spreading gem, a power gem standing on the layer counts double: score 10
            // adds 20 there, a bare cell adds 10, and a cell under a different layer adds nothing.
            cell->objectiveScore += cell->gem->score * (cell->gem->power ? 2 : 1);
        } else if (!cell->layer) {
            cell->objectiveScore += cell->gem->score;
        }
    }
}

bool ObjectiveLayerSpread::checkIsPossible() {
    const Grid& grid = *game->grid;
    unsigned free = 0;
    bool source = false;
    for (const auto& cell : grid.cells) {
        if (!cell)
            continue;
        // Only enabled cells without any layer count as room; a cell holding another layer does
        // not.
        if (cell->isEnabled && !cell->layer)
            ++free;
        if (const auto* spreader = dynamic_cast<const LayerSpreader*>(cell->layer.get());
            spreader && spreader->match == layer->match)
            source = true;
    }
    // A gem whose type is a TypeSpreader is also a source, even when no spreader layer lies on the
    // board.
    for (const auto& g : grid.gems)
        source = source || (g->type && dynamic_cast<const TypeSpreader*>(g->type.get()) != nullptr);
    return free >= quantity && source;
}

} // namespace match3
