/*
 * Weights the cells that lie in the way of droppables and judges whether the goal can be met.
 * Weighting starts from each live droppable on the grid, crosses to the cell at the same position
 * in the shadow grid and follows its next links from there. Counting and matching come from the
 * gem goal.
 */
#include "match3/model/game/objectives/ObjectiveDroppable.h"

#include "match3/controller/game/levels/CLevelBuilder.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/games/generation/GenerationRule.h"
#include "match3/model/game/games/generation/GenerationRuleSet.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeDroppable.h"
#include "orvane/utils/ObjectUtils.h"

#include <typeinfo>

namespace match3 {

using J = LevelJSONUtils;

ObjectiveDroppable::ObjectiveDroppable(Game& game, std::shared_ptr<Gem> gem)
    : ObjectiveGem(game, std::string(TYPE), std::move(gem)) {}

std::shared_ptr<Objective> ObjectiveDroppable::fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json) {
    const orvane::Value* gemTemplate = J::find(json, "gem");
    if (gemTemplate == nullptr)
        J::fail("ObjectiveDroppable.fromJSON", "a droppable goal needs a gem");
    auto objective = std::make_shared<ObjectiveDroppable>(game, reader.createGem(*gemTemplate));
    objective->readCollect(json);
    return objective;
}

// Neither argument is used: the whole flow from each droppable is weighted, whatever match text
// the droppable has, and the scores add to what the cells already hold.
void ObjectiveDroppable::addObjectiveScores(const std::vector<Cell*>&, const Cell*) {
    const Grid& grid = *game->grid;
    if (!game->shadowGrid)
        return;
    for (const auto& g : grid.gems) {
        if (!g->isAlive || g->cell == nullptr || !g->type ||
            orvane::ObjectUtils::getClass(*g->type) != typeid(TypeDroppable))
            continue;
        const Cell* shadow =
            game->shadowGrid->getCell(static_cast<int>(g->cell->gridX), static_cast<int>(g->cell->gridY));
        if (shadow != nullptr)
            walk(*shadow, *g);
    }
}

// The flow graph has no loops, so the walk ends; a cell reached along several paths counts once per path.
void ObjectiveDroppable::walk(const Cell& shadow, const Gem& droppable) {
    const Grid& grid = *game->grid;
    for (Cell* next : shadow.next) {
        // A cell that fails this test also cuts off everything reached only through it.
        if (next == nullptr || !grid.isInViewport(next) || !next->isConnectedToTrigger)
            continue;
        // The links join shadow cells, so the gem in the way has to be fetched from the real grid.
        Cell* real = grid.getCell(static_cast<int>(next->gridX), static_cast<int>(next->gridY));
        // Fixed gems weigh more: with a droppable score of 10 and a gem score of 2, a movable gem
        // adds 12 and a fixed one 10 + 2 * 3 = 16. An empty cell adds nothing, but the walk goes
        // on through it.
        if (real != nullptr && real->gem)
            real->objectiveScore += droppable.score + real->gem->score * (real->gem->canMove ? 1 : 3);
        walk(*next, droppable);
    }
}

bool ObjectiveDroppable::checkIsPossible() {
    const Grid& grid = *game->grid;
    bool hasExit = false;
    for (const auto& cell : grid.cells)
        hasExit = hasExit || (cell && cell->isTrigger);
    // Without a trigger cell the goal is impossible, however many droppables there are.
    if (!hasExit || !gem->type)
        return false;
    const std::string& match = gem->type->match;
    if (grid.getGemsByType<TypeDroppable>(match).size() >= quantity)
        return true;
    // With too few on the board, one fitting rule is enough; how many it can yield is not asked.
    return game->generationBefore && game->generationBefore->hasRuleLike(&Grid::isOf<TypeDroppable>, match);
}

} // namespace match3
