/*
 * Tracks hidden shapes as dying layers reveal them, using the shapes' own isAlive flag and the
 * collected count of ObjectiveCollect. onDeathLayer turns a revealed shape into one collected unit
 * and remembers it in hiddenCollected. addObjectiveScores reads the same set to favour cells whose
 * shape is still covered.
 */
#include "match3/model/game/objectives/ObjectiveHidden.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"

namespace match3 {

ObjectiveHidden::ObjectiveHidden(Game& game, std::string hiddenType)
    : ObjectiveCollect(game, std::string(TYPE)), hiddenType(std::move(hiddenType)) {
    order = 4;
}

std::shared_ptr<Objective> ObjectiveHidden::fromJSON(Game& game, CLevelBuilder&, const orvane::Value& json) {
    auto objective = std::make_shared<ObjectiveHidden>(
        game, LevelJSONUtils::textOr(json, "hiddenType", Hidden::DEFAULT_TYPE, "ObjectiveHidden.fromJSON"));
    objective->readCollect(json);
    return objective;
}

unsigned ObjectiveHidden::getRemaining() const {
    unsigned count = 0;
    for (const auto& shape : game->grid->hidden)
        if (shape && shape->isAlive && shape->type == hiddenType)
            ++count;
    return count;
}

bool ObjectiveHidden::onDeathLayer(Cell& cell) {
    const Hidden* shape = cell.hidden;
    // A shape still alive here has not been fully revealed, so this layer's death does not count
    // yet. The set lookup keeps a shape reached again through another cell or layer from counting
    // twice.
    if (collected >= quantity || shape == nullptr || shape->isAlive || hiddenCollected.count(shape) != 0)
        return false;
    hiddenCollected.insert(shape);
    collect();
    return true;
}

void ObjectiveHidden::addObjectiveScores(const std::vector<Cell*>& cells, const Cell*) {
    if (collected >= quantity)
        return;
    for (Cell* cell : cells) {
        if (cell == nullptr || !cell->gem || !cell->layer || cell->layer->lives == 0)
            continue;
        const bool pending =
            cell->hidden != nullptr && cell->hidden->isAlive && hiddenCollected.count(cell->hidden) == 0;
        // More layer lives weigh more, and a pending shape triples that: a gem scoring 10 on a
        // layer with 2 lives adds 60 over a pending shape, 20 elsewhere.
        cell->objectiveScore += cell->gem->score * cell->layer->lives * (pending ? 3 : 1);
    }
}

bool ObjectiveHidden::checkIsPossible() {
    return getRemaining() >= quantity;
}

std::string ObjectiveHidden::toString() const {
    return ObjectiveCollect::toString() + " hiddenType=" + hiddenType;
}

orvane::Value ObjectiveHidden::toJSON() const {
    // Starts from the plain Objective record, so mode is written only when it differs from
    // MODE_FIXED.
    orvane::Value out = Objective::toJSON();
    if (mode != MODE_FIXED)
        out["mode"] = mode;
    out["quantity"] = quantity;
    out["hiddenType"] = hiddenType;
    return out;
}

} // namespace match3
