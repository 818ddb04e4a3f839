/*
 * Lowers the countdown of ticking plain gems in view by one after a move, then has the objectives
 * controller judge the level.
 */
#include "match3/controller/game/modifiers/CModifierTicking.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/types/TypeNormal.h"

#include <typeinfo>

namespace match3 {

using orvane::Promise;

Promise<void> CModifierTicking::beforeMove() {
    return Promise<void>::resolvedWith();
}

Promise<void> CModifierTicking::afterMove() {
    Grid& grid = *crun->game->grid;
    // Only plain gems in view tick: a wrapper keeps the count of the gem it holds.
    Grid::GemList gems;
    grid.getGemsByType(typeid(TypeNormal), Gem::MATCH_ALL, &grid.viewport, gems);
    for (const auto& gem : gems) {
        PropertyTicking* ticking = PropertyTicking::getTicking(*gem);
        // A countdown at zero is skipped, so it neither goes negative nor signals again: 1 drops
        // to 0 with a signal, and later moves leave it alone.
        if (ticking == nullptr || ticking->lives <= 0)
            continue;
        --ticking->lives;
        ticking->signalLivesChanged.dispatch();
    }
    // Runs after the loop, so the outcome is judged with every countdown of this move already
    // lowered.
    checkOutcome();
    return Promise<void>::resolvedWith();
}

void CModifierTicking::checkOutcome() {
    // The promise check returns is dropped, so a prompt or end sequence it starts does not hold up
    // the modifier chain.
    crun->cobjectives->check();
}

} // namespace match3
