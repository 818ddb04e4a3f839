/*
 * Carries out what a gem's property does when it goes off. killProperty looks up the handler
 * registered for the property's exact class and runs it inside one CGem::Blow. The power handlers
 * pick cells or gems, ask canBeHit, build a death naming the firing gem and pass it to
 * killAndAddToAffected, which kills through crun->cgem and records the victim on the power. A kill
 * may set off the victim's own power and re-enter these handlers, so cursors, cell lists and kept
 * gem pointers are local to each call. Random choices draw on the run's own stream.
 */
#include "match3/controller/game/properties/CProperties.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/cells/CCell.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/IRunEvents.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/deaths/DeathPowerFly.h"
#include "match3/model/game/gems/deaths/DeathPowerFlyZone.h"
#include "match3/model/game/gems/deaths/DeathPowerLine.h"
#include "match3/model/game/gems/deaths/DeathPowerType.h"
#include "match3/model/game/gems/deaths/DeathPowerZone.h"
#include "match3/model/game/gems/properties/PropertyBooster.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/spawns/SpawnAndKill.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/triggers/TriggerPower.h"
#include "match3/model/game/triggers/TriggerSwap.h"
#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/utils/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace match3 {

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.controller.game.properties.CProperties"));
    return logger;
}

// Registers the member under P itself, so the downcast matches the key it was found by. A call
// through a pointer to a virtual member still dispatches virtually, so a subclass override runs
// without being registered again.
template <class P> void CProperties::handle(void (CProperties::*member)(P&)) {
    funcs[typeid(P)] = [this, member](Property& property) { (this->*member)(static_cast<P&>(property)); };
}

// A property class with no entry here makes killProperty throw. A class derived from a listed one
// needs its own entry too, since the lookup does not consider base classes.
CProperties::CProperties(CGameRun& crun) : CGameController(crun) {
    handle<PropertyPowerLine>(&CProperties::usePowerLine);
    handle<PropertyPowerCross>(&CProperties::usePowerCross);
    handle<PropertyPowerZone>(&CProperties::usePowerZone);
    handle<PropertyPowerType>(&CProperties::usePowerType);
    handle<PropertyPowerFly>(&CProperties::usePowerFly);
    handle<PropertyBooster>(&CProperties::usePropertyBooster);
}

Grid& CProperties::grid() const {
    return *crun->game->grid;
}

void CProperties::killProperty(Property& property) {
    const auto it = funcs.find(typeid(property));
    if (it == funcs.end())
        throw std::logic_error(std::string("killProperty: Unknown property class ") + property.className());
    // Where beams cross, and on the cells of one multi-cell gem, the blast hits once.
    const CGem::Blow blow(*crun->cgem);
    // Told before the handler runs, so a follower hears of the power ahead of the deaths it
    // causes.
    crun->events->onPowerFired(property);
    it->second(property);
}

bool CProperties::canBeHit(Gem& gem, const PropertyPower& power) {
    return gem.triggerPower && gem.triggerPower->check(&power);
}

// The cell the power goes off from: its gem's cell, or the board cell under the gem.
static Cell* cellOf(const Grid& grid, const Gem* gem) {
    if (gem == nullptr)
        return nullptr;
    if (gem->cell != nullptr)
        return gem->cell;
    // A gem without a cell is placed by its coordinates, cut to whole numbers: x 3.5 reads column
    // 3.
    return grid.getCell(static_cast<int>(gem->x), static_cast<int>(gem->y));
}

void CProperties::killAndAddToAffected(Gem& target, std::shared_ptr<Death> death,
                                       std::vector<std::weak_ptr<Gem>>& affected) {
    Gem* const listed = target.master != nullptr ? target.master : &target;
    // Held before the kill, which may drop the last other reference; the listing below still needs
    // the gem.
    const std::shared_ptr<Gem> keep = listed->shared_from_this();
    crun->cgem->kill(target, std::move(death));
    // Two pointers of which neither orders before the other share one owner. The test needs no
    // lock and also works on entries whose gem is gone.
    const bool known = std::any_of(affected.begin(), affected.end(), [&](const std::weak_ptr<Gem>& w) {
        return !w.owner_before(keep) && !keep.owner_before(w);
    });
    if (!known)
        affected.push_back(keep);
}

// The partner dies by a plain Death and is not listed in the power's affected; a partner without a
// power is left alone.
void CProperties::killSwapped(Gem& gem) {
    if (!gem.triggerSwap || !gem.triggerSwap->isTriggered)
        return;
    Gem* partner = gem.triggerSwap->swappedWith;
    if (partner != nullptr && partner->power)
        crun->cgem->kill(*partner, std::make_shared<Death>(*partner));
}

void CProperties::usePowerLine(PropertyPowerLine& power) {
    Gem* gem = power.gem;
    if (gem != nullptr)
        killSwapped(*gem);
    if (Cell* cell = cellOf(grid(), gem))
        killInLine(*cell, power.dx, power.dy, power);
}

void CProperties::usePowerCross(PropertyPowerCross& power) {
    Gem* gem = power.gem;
    if (gem == nullptr)
        return;
    killSwapped(*gem);
    Cell* cell = cellOf(grid(), gem);
    if (cell == nullptr)
        return;
    if (power.rows <= 1) {
        if (power.diagonal) {
            killInLine(*cell, 1, 1, power);
            killInLine(*cell, -1, 1, power);
        } else {
            killInLine(*cell, 1, 0, power);
            killInLine(*cell, 0, 1, power);
        }
        return;
    }
    // Half the beams lie to each side of the centre one: rows 3 gives half 1 and the rows gy - 1
    // to gy + 1. The shift drops the odd bit, so 2 and 3 cover the same three.
    const int half = static_cast<int>(power.rows >> 1);
    const int gx = static_cast<int>(cell->gridX);
    const int gy = static_cast<int>(cell->gridY);
    // killInLine leaves its starting cell alone. In a straight cross, the starting cell of the row
    // above the centre is reached by the centre column's beam from the second loop.
    for (int r = gy - half; r <= gy + half; ++r) {
        Cell* from = grid().getCellInViewport(gx, r);
        if (from == nullptr)
            log().debug("power cross row forbidden", gx, r);
        else if (power.diagonal)
            killInLine(*from, 1, 1, power);
        else
            killInLine(*from, 1, 0, power);
    }
    for (int c = gx - half; c <= gx + half; ++c) {
        Cell* from = grid().getCellInViewport(c, gy);
        if (from == nullptr)
            log().debug("power cross col forbidden", c, gy);
        else if (power.diagonal)
            killInLine(*from, -1, 1, power);
        else
            killInLine(*from, 0, 1, power);
    }
}

namespace {

// One end of a beam: x and y are the cell last stepped on. Walking ends at the viewport's edge; a
// blocked cursor still steps on to that edge but touches no more walls or gems.
struct Cursor {
    int x;
    int y;
    int dx;
    int dy;
    bool walking = true;
    bool blocked = false;
};

} // namespace

// The starting cell itself is not hit. Without a firing gem the beam still kills, but spreads no
// layer.
void CProperties::killInLine(Cell& start, int dx, int dy, PropertyPower& power) {
    Gem* const powerful = power.gem;
    const std::shared_ptr<Gem> keep = powerful != nullptr ? powerful->shared_from_this() : nullptr;
    // A zero step would stay on the starting cell and the loop below would not end.
    if (dx == 0 && dy == 0)
        return;
    const bool straight = dx == 0 || dy == 0;
    const int sx = static_cast<int>(start.gridX);
    const int sy = static_cast<int>(start.gridY);
    // The backward cursor steps first.
    Cursor cursors[2] = {{sx, sy, -dx, -dy}, {sx, sy, dx, dy}};
    while (cursors[0].walking || cursors[1].walking) {
        for (Cursor& cursor : cursors) {
            if (!cursor.walking)
                continue;
            Cell* cell = grid().getCellInViewport(cursor.x + cursor.dx, cursor.y + cursor.dy);
            if (cell == nullptr) {
                cursor.walking = false;
                continue;
            }
            cursor.x += cursor.dx;
            cursor.y += cursor.dy;
            if (cursor.blocked)
                continue;
            if (straight) {
                // Walls are looked up by the step's direction, which only a straight beam has. A
                // wall does not stop the beam, and it is hit before the cell's gem is read.
                Wall* wall = cell->wall(Cell::getWallDirection(cursor.dx, cursor.dy));
                if (wall != nullptr && wall->isMortal)
                    crun->ccell->killWall(*wall, &power);
            }
            // A copy, not a reference: the kill may empty the cell while the gem is still in use
            // here.
            const std::shared_ptr<Gem> gem = cell->gem;
            if (!gem)
                continue;
            if (gem->isAlive) {
                // Blocking shields the cells behind this gem, not the gem itself, which can still
                // be hit just below.
                if (gem->canBlockPowerOnGems)
                    cursor.blocked = true;
                if (canBeHit(*gem, power))
                    killAndAddToAffected(*gem, std::make_shared<DeathPowerLine>(*gem, powerful), power.affected);
            } else if (powerful != nullptr && powerful->canSpreadLayer && powerful->spreadLayer) {
                gem->spreadLayer = powerful->spreadLayer;
            }
        }
    }
}

void CProperties::usePowerZone(PropertyPowerZone& power) {
    Gem* const powerful = power.gem;
    if (powerful == nullptr)
        return;
    const std::shared_ptr<Gem> keep = powerful->shared_from_this();
    const double radius = power.radius;
    // A victim's own power may fire inside the loop, so the list is this call's own.
    Grid::CellList cells;
    // The extra half cell widens the reach for cells only; the walls further down are measured
    // against the plain radius.
    grid().getCellsInRadius(static_cast<int>(powerful->x), static_cast<int>(powerful->y), radius + 0.5, cells);
    for (Cell* cell : cells) {
        const std::shared_ptr<Gem> gem = cell->gem;
        if (!gem)
            continue;
        // A gem that this power does not kill, whether already dead or closed to it, takes the
        // firing gem's layer instead.
        if (gem->isAlive && canBeHit(*gem, power))
            killAndAddToAffected(*gem, std::make_shared<DeathPowerZone>(*gem, powerful), power.affected);
        else if (powerful->canSpreadLayer && powerful->spreadLayer)
            gem->spreadLayer = powerful->spreadLayer;
    }
    if (grid().walls.empty())
        return;
    // Gathered first, because killing a wall may change the grid's list while it is being walked.
    // Each axis is tested alone, so the area is a square: with radius 1 and the gem at x 4, walls
    // from x 3 to 5 qualify.
    std::vector<std::shared_ptr<Wall>> hit;
    for (const auto& wall : grid().walls)
        if (wall->isMortal && std::abs(wall->x() - powerful->x) <= radius &&
            std::abs(wall->y() - powerful->y) <= radius)
            hit.push_back(wall);
    for (const auto& wall : hit)
        crun->ccell->killWall(*wall, &power);
}

void CProperties::usePowerType(PropertyPowerType& power) {
    Gem* const powerful = power.gem;
    const std::shared_ptr<Gem> keep = powerful != nullptr ? powerful->shared_from_this() : nullptr;
    const GridRect viewport = grid().viewport;
    // A match set beforehand, as by a swap in CPropertiesMatch3, is kept. Otherwise a gem is drawn
    // rather than a colour, so a colour holding 6 of 10 normal gems comes up 6 times in 10.
    if (power.match.empty()) {
        const Grid::GemList normals = grid().getGemsByType<TypeNormal>(Gem::MATCH_ALL, &viewport);
        if (!normals.empty()) {
            const int pick = orvane::MathUtils::randomInt(0, static_cast<int>(normals.size()) - 1, crun->random());
            const Gem& chosen = *normals[static_cast<std::size_t>(pick)];
            if (chosen.type)
                power.match = chosen.type->match;
        }
    }
    if (power.match.empty()) {
        log().warn("usePowerType: no match");
        return;
    }
    const Grid::GemList victims = grid().getGemsByTypeMatch(power.match, &viewport);
    // The list was made before the first kill, so each victim is checked again: an earlier one may
    // have ended it.
    for (const auto& victim : victims) {
        if (!victim->isAlive || !canBeHit(*victim, power))
            continue;
        auto death = std::make_shared<DeathPowerType>(*victim, powerful);
        if (power.extra) {
            // Each victim gets a new gem with its own clone of the extra power. The respawn must
            // be set here, before the death is handed over to the kill.
            std::shared_ptr<Gem> turned = crun->cgem->createPowerful();
            crun->cgem->addPower(*turned, power.extra->clonePower());
            death->respawn = std::make_shared<SpawnAndKill>(std::move(turned), victim.get());
        }
        killAndAddToAffected(*victim, std::move(death), power.affected);
    }
}

std::vector<CProperties::ScoredCell> CProperties::getObjectiveCells(const GridRect& area, const Cell* from) {
    std::vector<ScoredCell> out;
    // The score is copied out because it is stored on the cell, where a later weighing may replace
    // it.
    for (Cell* cell : crun->cobjectives->getObjectiveCells(area, from))
        out.push_back({cell, cell->objectiveScore});
    return out;
}

void CProperties::usePowerFly(PropertyPowerFly& power) {
    Gem* const fly = power.gem;
    if (fly == nullptr)
        return;
    const std::shared_ptr<Gem> keep = fly->shared_from_this();
    Cell* const home = cellOf(grid(), fly);
    if (home == nullptr)
        return;
    for (const auto& [ox, oy] : NEIGHBOURS) {
        Cell* cell = grid().getCellInViewport(static_cast<int>(home->gridX) + ox, static_cast<int>(home->gridY) + oy);
        if (cell == nullptr || !cell->gem)
            continue;
        const std::shared_ptr<Gem> gem = cell->gem;
        if (canBeHit(*gem, power))
            killAndAddToAffected(*gem, std::make_shared<DeathPowerFlyZone>(*gem, fly), power.affected);
    }

    // Gathered after the neighbours were hit, so that those already dying or struck in this blow
    // drop out and the targets are other gems.
    std::vector<ScoredCell> candidates = getObjectiveCells(grid().viewport, home);
    std::erase_if(candidates, [&](const ScoredCell& c) {
        Gem* gem = c.cell->gem.get();
        return gem == nullptr || !gem->isAlive || gem->death || crun->cgem->isHitInBlow(*gem) || !canBeHit(*gem, power);
    });
    if (candidates.empty())
        return;
    int last = static_cast<int>(candidates.size()) - 1;
    // The list is best first, so this finds the end of the scored part. When no candidate has a
    // score, last stays at the end of the list.
    for (int i = last; i >= 0; --i)
        if (candidates[static_cast<std::size_t>(i)].score != 0) {
            last = i;
            break;
        }
    // Difficulty 0 draws from the better half of the scored part, difficulty 1 from all of it.
    // With last 4 that makes upper 2 or 4, so the first three or all five candidates. A difficulty
    // within 0 to 1 keeps upper inside the list.
    const double ratio = 0.5 + 0.5 * crun->game->difficulty;
    int upper = static_cast<int>(std::floor(last * ratio + 0.5));
    while (power.targets.size() < power.quantity && !candidates.empty()) {
        const int pick = orvane::MathUtils::randomInt(0, upper, crun->random());
        const std::shared_ptr<Gem> target = candidates[static_cast<std::size_t>(pick)].cell->gem;
        candidates.erase(candidates.begin() + pick);
        // The window shrinks with each draw, so its candidates are used up before any other. With
        // ten candidates and upper 2, three draws empty it, and upper then becomes 6 to span the
        // seven left.
        if (--upper < 0)
            upper = static_cast<int>(candidates.size()) - 1;
        // A target set off by an earlier one (views that end at once) is no longer a target.
        if (!target || !target->isAlive || target->death || crun->cgem->isHitInBlow(*target))
            continue;
        // The target's own power gives way to a clone of the extra one before the kill.
        if (power.extra) {
            crun->cgem->removePower(*target);
            crun->cgem->addPower(*target, power.extra->clonePower(), true);
        }
        killAndAddToAffected(*target, std::make_shared<DeathPowerFly>(*target, fly), power.targets);
    }
}

void CProperties::usePropertyBooster(PropertyBooster& property) {
    if (property.gem == nullptr || !property.booster || !crun->cboosters)
        return;
    // Nothing waits for the booster; a refusal ends here as a debug line.
    crun->cboosters->usePropertyBooster(*property.gem, property.booster).otherwise([](const orvane::Reason& reason) {
        log().debug("usePropertyBooster: not used", reason.toString());
    });
}

} // namespace match3
