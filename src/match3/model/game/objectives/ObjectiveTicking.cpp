/*
 * Fails the level through gems that carry a ticking property. It keeps no countdown of its own:
 * check reads the lives from each gem, and addObjectiveScores uses the same lives to make urgent
 * gems more attractive.
 */
#include "match3/model/game/objectives/ObjectiveTicking.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"

#include <algorithm>

namespace match3 {

ObjectiveTicking::ObjectiveTicking(Game& game) : Objective(game, std::string(TYPE)) {
    isVisible = false;
    canSucceed = false;
}

std::shared_ptr<Objective> ObjectiveTicking::fromJSON(Game& game, CLevelBuilder&, const orvane::Value&) {
    return std::make_shared<ObjectiveTicking>(game);
}

void ObjectiveTicking::addIfNeeded(Game& game) {
    const auto& gems = game.grid->gems;
    if (std::any_of(gems.begin(), gems.end(), [](const auto& g) { return PropertyTicking::getTicking(*g) != nullptr; }))
        game.addObjective(std::make_shared<ObjectiveTicking>(game));
}

void ObjectiveTicking::check() {
    if (state != STATE_NONE)
        return;
    for (const auto& g : game->grid->gems) {
        // A dead gem, or one outside the viewport, cannot fail the level even with no lives left.
        if (!g->isAlive || !g->isInViewport())
            continue;
        const PropertyTicking* ticking = PropertyTicking::getTicking(*g);
        if (ticking != nullptr && ticking->lives <= 0) {
            state = STATE_FAILURE;
            return;
        }
    }
}

void ObjectiveTicking::addObjectiveScores(const std::vector<Cell*>& cells, const Cell*) {
    for (Cell* cell : cells) {
        if (cell == nullptr || !cell->gem)
            continue;
        const PropertyTicking* ticking = PropertyTicking::getTicking(*cell->gem);
        // Urgency grows below 10 lives: a gem with 3 lives weighs 1 + 7 = 8 times its score, while
        // 10 or more leave it at 1. Gems at zero or below add nothing.
        if (ticking != nullptr && ticking->lives > 0)
            cell->objectiveScore += cell->gem->score * static_cast<unsigned>(1 + std::max(0, 10 - ticking->lives));
    }
}

} // namespace match3
