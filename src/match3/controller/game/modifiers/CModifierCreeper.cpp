/*
 * Compares the number of creepers in view before and after a move and, when it is unchanged and
 * not zero, turns one neighbouring plain gem into a creeper. beforeMove stores the list that
 * afterMove measures against, so the two must run in that order around the same move. The takeover
 * is a kill through the gem controller, with the new creeper attached to the death as its respawn.
 */
#include "match3/controller/game/modifiers/CModifierCreeper.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/types/TypeCreeper.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "orvane/utils/ObjectUtils.h"

#include <cmath>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>

namespace match3 {

using orvane::Promise;

CModifierCreeper::CModifierCreeper(CGameRun& run, Factory make)
    : CModifierBase(run), factory(std::move(make)), type(std::make_shared<TypeCreeper>()) {
    // Tests the member, because make has already been moved from. An empty factory fails here
    // instead of in the middle of a move.
    if (!factory)
        throw std::logic_error("CModifierCreeper: no creeper factory");
}

CModifierCreeper::~CModifierCreeper() = default;

std::vector<std::shared_ptr<Gem>>& CModifierCreeper::creepersInView(std::vector<std::shared_ptr<Gem>>& out) const {
    out.clear();
    const Grid& grid = *crun->game->grid;
    const auto it = grid.gemsByType.find(orvane::ObjectUtils::getClass(*type));
    // A grid with no index entry for the kind gives an empty list, which afterMove takes as
    // nothing to spread.
    if (it == grid.gemsByType.end())
        return out;
    for (const auto& gem : it->second)
        if (gem->cell != nullptr && grid.isInViewport(gem->cell))
            out.push_back(gem);
    return out;
}

Promise<void> CModifierCreeper::beforeMove() {
    creepersInView(creepers);
    return Promise<void>::resolvedWith();
}

Promise<void> CModifierCreeper::afterMove() {
    std::vector<std::shared_ptr<Gem>> now;
    creepersInView(now);
    // A move that cost a creeper in view stops the spread.
    if (now.empty() || now.size() != creepers.size())
        return Promise<void>::resolvedWith();

    Grid& grid = *crun->game->grid;
    // A cell beside two creepers is listed twice, and so is twice as likely.
    Grid::CellList candidates;
    Grid::CellList neighbours;
    for (const auto& creeper : now) {
        for (Cell* cell : grid.getNeighboursOf(*creeper->cell, neighbours))
            if (cell->gem && orvane::ObjectUtils::getClass(*cell->gem->type) == typeid(TypeNormal))
                candidates.push_back(cell);
    }
    if (candidates.empty())
        return Promise<void>::resolvedWith();

    const auto index =
        static_cast<std::size_t>(std::floor(crun->random().next() * static_cast<double>(candidates.size())));
    // With 5 candidates a draw of 0.5 gives 2.5, so index 2. The min keeps the index in range even
    // for a draw that rounds up to the size.
    Cell& chosen = *candidates[std::min(index, candidates.size() - 1)];
    const std::shared_ptr<Gem> victim = chosen.gem;
    auto death = std::make_shared<Death>(*victim);
    death->isObjectiveAllowed = false;
    // The factory is called only here, so a move that spreads nothing builds no creeper.
    death->respawn = std::make_shared<Spawn>(factory(), victim.get());
    // Only a conversion that is under way brings the next idle; one that did not take leaves
    // nothing to wait for.
    if (!crun->cgem->kill(*victim, std::move(death)))
        return Promise<void>::resolvedWith();
    return crun->getIdlePromise().then([](bool) {});
}

} // namespace match3
