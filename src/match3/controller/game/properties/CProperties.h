// The power controller of a run: what each power does when it goes off (lines, crosses, zones,
// colour bombs, flies) and the booster a gem carries.
#pragma once

#include "match3/controller/game/CGameController.h"

#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace match3 {

class Cell;
class Death;
class Gem;
class Grid;
class Property;
class PropertyBooster;
class PropertyPower;
class PropertyPowerCross;
class PropertyPowerFly;
class PropertyPowerLine;
class PropertyPowerType;
class PropertyPowerZone;
struct GridRect;

class CProperties : public CGameController {
public:
    explicit CProperties(CGameRun& crun);

    // Up, right, down, left.
    static constexpr std::array<std::array<int, 2>, 4> NEIGHBOURS{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

    // Keyed by the property's exact class.
    std::unordered_map<std::type_index, std::function<void(Property&)>> funcs;

    Grid& grid() const;

    // Runs the handler of the property's own class; throws for a class without one.
    virtual void killProperty(Property& property);

    // A cell and the objective score the objectives gave it.
    struct ScoredCell {
        Cell* cell;
        unsigned score;
    };

protected:
    // The partner of a fired swap, when it has a power, is set off too.
    void killSwapped(Gem& gem);
    virtual void usePowerLine(PropertyPowerLine& power);
    virtual void usePowerCross(PropertyPowerCross& power);
    // Two cursors walk from the cell to both ends of the viewport, alternately.
    void killInLine(Cell& cell, int dx, int dy, PropertyPower& power);
    virtual void usePowerZone(PropertyPowerZone& power);
    virtual void usePowerType(PropertyPowerType& power);
    virtual void usePowerFly(PropertyPowerFly& power);
    // Kills the target and lists it, or its master, once.
    void killAndAddToAffected(Gem& target, std::shared_ptr<Death> death, std::vector<std::weak_ptr<Gem>>& affected);
    virtual void usePropertyBooster(PropertyBooster& property);

    // Whether the power can hit the gem (it has a power trigger that lets it through).
    static bool canBeHit(Gem& gem, const PropertyPower& power);
    // The fly's candidates: every viewport cell with a gem but `from`, weighted by the
    // objectives, best first (ties keep board order).
    virtual std::vector<ScoredCell> getObjectiveCells(const GridRect& area, const Cell* from);

private:
    template <class P> void handle(void (CProperties::*member)(P&));
};

} // namespace match3
