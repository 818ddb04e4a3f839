/*
 * Finds the match a gem makes where it stands or, through checkSwapped, in another cell. Both
 * searches take one path: canFire tests the own gem, measure fills the arms and looks for a
 * square, fires decides, then classify and collect turn the arms into a class and a list of gems.
 * They differ in the gemAt callback, which says what each cell holds, and in where results go:
 * check writes the trigger's fields, checkSwapped its output parameters.
 */
#include "match3/model/game/triggers/TriggerMatch.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"

#include <limits>

namespace match3 {

namespace {

const MatchIds::Id ANY_COLOUR = MatchIds::of("?");

std::string colourOf(const Gem& owner, std::string match) {
    if (match.empty() && owner.type)
        return owner.type->match;
    return match;
}

} // namespace

// matchId is computed from the member match, so match must stay declared before it: members are
// initialised in declaration order, whatever this list says.
TriggerMatch::TriggerMatch(Gem& owner, std::string m, bool isRestrictive)
    : Trigger(owner), match(colourOf(owner, std::move(m))), matchId(MatchIds::of(match)), isRestrictive(isRestrictive) {
}

bool TriggerMatch::isPartner(const Gem* g) const {
    return g != nullptr && g->isMatch3() && !g->isMoving && !g->isInteracting && g->canTriggerMatch && g->type &&
           g->type->matchId == matchId;
}

bool TriggerMatch::canFire() const {
    // A gem of any colour never matches.
    if (matchId == ANY_COLOUR)
        return false;
    const Gem& own = *gem;
    // check and checkSwapped dereference grid or cell without another test once this has passed.
    return own.isAlive && !own.isInteracting && !own.isMoving && own.grid != nullptr && own.cell != nullptr;
}

template <class GemAt> void TriggerMatch::measure(int x0, int y0, GemAt&& gemAt, Arms& arms, Gem*& square) const {
    for (int d = 0; d < DIRECTIONS_MAX; ++d) {
        Arm& arm = arms[d];
        arm.clear();
        // Stopping at the first cell without a partner keeps an arm unbroken. The limit of 2 is
        // also the capacity of Arm, whose push does not test for room.
        for (int step = 1; step <= 2; ++step) {
            Gem* g = gemAt(x0 + DX[d] * step, y0 + DY[d] * step);
            if (!isPartner(g))
                break;
            arm.push(g);
        }
    }
    square = nullptr;
    for (int d = 0; d < DIRECTIONS_MAX; ++d) {
        // Two neighbouring directions span one diagonal: up (0, -1) and right (1, 0) give (1, -1).
        // The modulo pairs left with up again. The first square found is kept and the others are
        // not looked for.
        const int e = (d + 1) % DIRECTIONS_MAX;
        if (arms[d].empty() || arms[e].empty())
            continue;
        Gem* g = gemAt(x0 + DX[d] + DX[e], y0 + DY[d] + DY[e]);
        if (isPartner(g)) {
            square = g;
            break;
        }
    }
}

bool TriggerMatch::fires(const Arms& arms, const Gem* square) {
    // The 1 is the own gem, which no arm holds. With one gem up and one right both lines count 2,
    // so only the square can make the match fire.
    const std::size_t vertical = arms[DIRECTION_UP].size() + arms[DIRECTION_DOWN].size() + 1;
    const std::size_t horizontal = arms[DIRECTION_RIGHT].size() + arms[DIRECTION_LEFT].size() + 1;
    return vertical >= 3 || horizontal >= 3 || square != nullptr;
}

void TriggerMatch::collect(const Arms& arms, Gem* square, std::vector<Gem*>& out) {
    // Arms are taken whole: beside a vertical line of three, a single partner to the right goes
    // too.
    for (const Arm& arm : arms)
        out.insert(out.end(), arm.begin(), arm.end());
    if (square != nullptr)
        out.push_back(square);
}

bool TriggerMatch::check(bool wholeGrid) {
    isTriggered = false;
    priority = 0;
    matchType = MATCH_3;
    matchingFull.clear();
    if (!canFire())
        return false;
    const Grid& grid = *gem->grid;
    const Cell& cell = *gem->cell;
    matchingWith.clear();
    // A cell the colour's bitboard leaves out holds no partner: it is not looked into.
    const bool filtered = grid.hasBitboards();
    const Bitboard* colour = filtered ? grid.colourBoard(matchId) : nullptr;
    measure(
        static_cast<int>(cell.gridX), static_cast<int>(cell.gridY),
        [&](int x, int y) -> Gem* {
            // When bitboards are on but there is none for this colour, each lookup yields null and
            // no match fires.
            if (filtered && (colour == nullptr || !colour->test(x, y)))
                return nullptr;
            const Cell* c = grid.getCellDynamic(x, y, wholeGrid);
            return c ? c->gem.get() : nullptr;
        },
        matchingDirections, matchingSquare);
    if (!fires(matchingDirections, matchingSquare))
        return false;

    matchType = classify(matchingDirections, matchingSquare);
    // The class doubles as the priority, and an interaction doubles that: a vertical line of 4
    // rises from 3 to 6, level with a plain line of 5. A match of three stays at 0 either way.
    priority = matchType * (gem->interactedWith ? 2 : 1);
    isTriggered = true;
    collect(matchingDirections, matchingSquare, matchingWith);
    matchingFull.push_back(gem);
    matchingFull.insert(matchingFull.end(), matchingWith.begin(), matchingWith.end());
    return true;
}

bool TriggerMatch::checkSwapped(const Cell& target, Gem* other, bool wholeGrid, unsigned& priorityOut,
                                std::vector<Gem*>& gemsOut) const {
    if (!canFire())
        return false;
    const Grid& grid = *gem->grid;
    const Cell* origin = gem->cell;
    Arms arms;
    Gem* square = nullptr;
    measure(
        static_cast<int>(target.gridX), static_cast<int>(target.gridY),
        [&](int x, int y) -> Gem* {
            const Cell* c = grid.getCellDynamic(x, y, wholeGrid);
            if (c == nullptr)
                return nullptr;
            // With the own gem at (3, 4) and the target at (4, 4), the first step left reaches the
            // origin and must see other there. The target cell needs no such case, because measure
            // never asks for its starting cell.
            return c == origin ? other : c->gem.get();
        },
        arms, square);
    if (!fires(arms, square))
        return false;
    priorityOut = classify(arms, square) * (gem->interactedWith ? 2 : 1);
    gemsOut.clear();
    gemsOut.push_back(gem);
    collect(arms, square, gemsOut);
    return true;
}

// The order of the tests sets which class wins when several fit. Up 2 and down 2 make a line of 5;
// up 2 and right 2 an L; up 1, down 1 and right 2 a T. Up 2 and right 1 with a square fall past
// the line tests to MATCH_4_SQUARE, though a line of three is there as well.
unsigned TriggerMatch::classify(const Arms& arms, const Gem* square) {
    const std::size_t up = arms[DIRECTION_UP].size();
    const std::size_t right = arms[DIRECTION_RIGHT].size();
    const std::size_t down = arms[DIRECTION_DOWN].size();
    const std::size_t left = arms[DIRECTION_LEFT].size();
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
    if (square != nullptr)
        return MATCH_4_SQUARE;
    return MATCH_3;
}

bool TriggerMatch::isValid() const {
    // The own gem is not tested, and an empty list counts as valid.
    for (const Gem* g : matchingWith)
        if (!g->isAlive)
            return false;
    return true;
}

Gem* TriggerMatch::getBarycenter() const {
    // Any larger class gives the own gem; only a plain match looks for the gem nearest the mean
    // position.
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
        // Squared distances order the gems as well as true ones. The strict comparison lets the
        // first of equals win, and the own gem, considered last, loses ties. For gems at x = 2, 3
        // and 4 in a row the mean is 3 and the middle one is returned.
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
