#include "match3/model/game/triggers/TriggerMatch.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"

#include <limits>

namespace match3 {

TriggerMatch::TriggerMatch(Gem& owner, std::string m, bool isRestrictive)
    : Trigger(owner), match(std::move(m)), isRestrictive(isRestrictive) {
    if (match.empty() && owner.type)
        match = owner.type->match;
}

bool TriggerMatch::isPartner(const Gem* g) const {
    return g != nullptr && g->isMatch3() && !g->isMoving && !g->isInteracting && g->canTriggerMatch && g->type &&
           g->type->match == match;
}

bool TriggerMatch::check(bool wholeGrid) {
    isTriggered = false;
    priority = 0;
    matchType = MATCH_3;
    matchingFull.clear();
    // A gem of any colour never matches.
    if (match == "?")
        return false;

    const Gem& own = *gem;
    if (!own.isAlive || own.isInteracting || own.isMoving)
        return false;
    const Grid* grid = own.grid;
    const Cell* cell = own.cell;
    if (grid == nullptr || cell == nullptr)
        return false;
    const int x0 = static_cast<int>(cell->gridX);
    const int y0 = static_cast<int>(cell->gridY);

    matchingWith.clear();
    for (int d = 0; d < DIRECTIONS_MAX; ++d) {
        Arm& arm = matchingDirections[d];
        arm.clear();
        for (int step = 1; step <= 2; ++step) {
            const Cell* c = grid->getCellDynamic(x0 + DX[d] * step, y0 + DY[d] * step, wholeGrid);
            Gem* g = c ? c->gem.get() : nullptr;
            if (!isPartner(g))
                break;
            arm.push(g);
            matchingWith.push_back(g);
        }
    }

    matchingSquare = nullptr;
    for (int d = 0; d < DIRECTIONS_MAX; ++d) {
        const int e = (d + 1) % DIRECTIONS_MAX;
        if (matchingDirections[d].empty() || matchingDirections[e].empty())
            continue;
        const Cell* c = grid->getCellDynamic(x0 + DX[d] + DX[e], y0 + DY[d] + DY[e], wholeGrid);
        Gem* g = c ? c->gem.get() : nullptr;
        if (isPartner(g)) {
            matchingSquare = g;
            matchingWith.push_back(g);
            break;
        }
    }

    const std::size_t vertical =
        matchingDirections[DIRECTION_UP].size() + matchingDirections[DIRECTION_DOWN].size() + 1;
    const std::size_t horizontal =
        matchingDirections[DIRECTION_RIGHT].size() + matchingDirections[DIRECTION_LEFT].size() + 1;
    if (vertical < 3 && horizontal < 3 && matchingSquare == nullptr)
        return false;

    matchType = classify();
    priority = matchType * (own.interactedWith ? 2 : 1);
    isTriggered = true;
    matchingFull.push_back(gem);
    matchingFull.insert(matchingFull.end(), matchingWith.begin(), matchingWith.end());
    return true;
}

unsigned TriggerMatch::classify() const {
    const std::size_t up = matchingDirections[DIRECTION_UP].size();
    const std::size_t right = matchingDirections[DIRECTION_RIGHT].size();
    const std::size_t down = matchingDirections[DIRECTION_DOWN].size();
    const std::size_t left = matchingDirections[DIRECTION_LEFT].size();
    const std::size_t vertical = up + down + 1;
    const std::size_t horizontal = right + left + 1;
    if (vertical >= 5 || horizontal >= 5)
        return MATCH_5_LINE;
    if ((up >= 2 || down >= 2) && (right >= 2 || left >= 2))
        return MATCH_5_L;
    if ((up >= 1 && down >= 1 && horizontal >= 3) || (right >= 1 && left >= 1 && vertical >= 3))
        return MATCH_5_T;
    if (vertical >= 4)
        return MATCH_4_LINE_VERTICAL;
    if (horizontal >= 4)
        return MATCH_4_LINE_HORIZONTAL;
    if (matchingSquare != nullptr)
        return MATCH_4_SQUARE;
    return MATCH_3;
}

bool TriggerMatch::isValid() const {
    for (const Gem* g : matchingWith)
        if (!g->isAlive)
            return false;
    return true;
}

Gem* TriggerMatch::getBarycenter() const {
    if (matchType > MATCH_3)
        return gem;
    double mx = gem->x;
    double my = gem->y;
    for (const Gem* g : matchingWith) {
        mx += g->x;
        my += g->y;
    }
    const double n = static_cast<double>(matchingWith.size() + 1);
    mx /= n;
    my /= n;
    Gem* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    const auto consider = [&](Gem* g) {
        const double ddx = g->x - mx;
        const double ddy = g->y - my;
        const double d = ddx * ddx + ddy * ddy;
        if (d < bestDistance) {
            bestDistance = d;
            best = g;
        }
    };
    for (Gem* g : matchingWith)
        consider(g);
    consider(gem);
    return best;
}

std::string TriggerMatch::toString() const {
    std::string out = "[TriggerMatch matchType=" + std::to_string(matchType) + "]\n";
    for (const Gem* g : matchingFull)
        out += g->toString() + "\n";
    return out;
}

} // namespace match3
