// The match-3 gem controller: gems of the match-3 class with their score and match, power and
// booster triggers, and the power gems that larger matches and combined powers leave.
#pragma once

#include "match3/controller/game/gems/CGem.h"

#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace match3 {

class CGemMatch3 : public CGem {
public:
    using RespawnHandler = std::function<std::shared_ptr<Spawn>(Gem& gem, TriggerMatch& trigger)>;

    explicit CGemMatch3(CGameRun& crun);

    // By match class (TriggerMatch::MATCH_*).
    std::map<unsigned, RespawnHandler> respawnByMatchHandlers;
    // Colour bomb, fly, zone, line: the order in which combined powers are ranked.
    std::vector<std::type_index> respawnByCombinePowerPriorities;

    GemPtr createGem(std::shared_ptr<Type> type, std::int32_t lives = 1) override;
    GemPtr createPowerBase(std::shared_ptr<Type> type) override;

    // The power gem of the match's class; none (with a warning) for a class without a handler.
    std::shared_ptr<Spawn> respawnByMatch(Gem& gem, TriggerMatch& trigger) override;
    // The power gem of two combined powers, going off at once in the partner's cell; both old
    // powers are switched off. None when the pair makes nothing.
    std::shared_ptr<Spawn> respawnByCombine(Gem& gem, TriggerCombine& trigger) override;

protected:
    std::shared_ptr<Spawn> respawnMatchAsPowerType(Gem& gem, TriggerMatch& trigger);
    std::shared_ptr<Spawn> respawnMatchAsPowerCross(Gem& gem, TriggerMatch& trigger);
    std::shared_ptr<Spawn> respawnMatchAsPowerCrossDiagonal(Gem& gem, TriggerMatch& trigger);
    std::shared_ptr<Spawn> respawnMatchAsPowerLineVertical(Gem& gem, TriggerMatch& trigger);
    std::shared_ptr<Spawn> respawnMatchAsPowerLineHorizontal(Gem& gem, TriggerMatch& trigger);
    std::shared_ptr<Spawn> respawnMatchAsPowerFly(Gem& gem, TriggerMatch& trigger);
    // A zone of radius 2; used by the edition's controller.
    std::shared_ptr<Spawn> respawnMatchAsPowerZone(Gem& gem, TriggerMatch& trigger);

    // A powerful gem with the power, spawned by the matched gem.
    std::shared_ptr<Spawn> respawnAsPower(Gem& gem, std::shared_ptr<PropertyPower> power);
    RespawnHandler handler(std::shared_ptr<Spawn> (CGemMatch3::*member)(Gem&, TriggerMatch&));
};

} // namespace match3
