/*
 * Turns matches and pairs of combined powers into the power gems that follow them, and builds gems
 * with their score and triggers. A match is looked up by its class in a handler table that the
 * constructor fills, and the handler wraps a new gem in a spawn record. A combination first puts
 * the two powers in rank order, so that one set of pair rules serves whichever gem was given
 * first. Both paths return null when no power gem results, so a caller must accept an empty
 * record.
 */
#include "match3/controller/game/gems/CGemMatch3.h"

#include "match3/model/game/gems/GemMatch3.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/spawns/SpawnAndKill.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/triggers/TriggerBooster.h"
#include "match3/model/game/triggers/TriggerCombine.h"
#include "match3/model/game/triggers/TriggerMatch.h"
#include "match3/model/game/triggers/TriggerPower.h"
#include "orvane/log/Log.h"

#include <algorithm>

namespace match3 {

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.controller.game.gems.CGemMatch3"));
    return logger;
}

CGemMatch3::CGemMatch3(CGameRun& crun)
    : CGem(crun), respawnByCombinePowerPriorities{typeid(PropertyPowerType), typeid(PropertyPowerFly),
                                                  typeid(PropertyPowerZone), typeid(PropertyPowerLine)} {
    // Six classes get a handler here. Any other class ends in the warning of respawnByMatch unless
    // an entry is added to this public map.
    respawnByMatchHandlers[TriggerMatch::MATCH_5_LINE] = handler(&CGemMatch3::respawnMatchAsPowerType);
    respawnByMatchHandlers[TriggerMatch::MATCH_5_L] = handler(&CGemMatch3::respawnMatchAsPowerCross);
    respawnByMatchHandlers[TriggerMatch::MATCH_5_T] = handler(&CGemMatch3::respawnMatchAsPowerCrossDiagonal);
    // The line power lies across the match: four in a row leave a vertical line, four in a column
    // a horizontal one.
    respawnByMatchHandlers[TriggerMatch::MATCH_4_LINE_HORIZONTAL] =
        handler(&CGemMatch3::respawnMatchAsPowerLineVertical);
    respawnByMatchHandlers[TriggerMatch::MATCH_4_LINE_VERTICAL] =
        handler(&CGemMatch3::respawnMatchAsPowerLineHorizontal);
    respawnByMatchHandlers[TriggerMatch::MATCH_4_SQUARE] = handler(&CGemMatch3::respawnMatchAsPowerFly);
}

CGemMatch3::RespawnHandler CGemMatch3::handler(std::shared_ptr<Spawn> (CGemMatch3::*member)(Gem&, TriggerMatch&)) {
    // The controller owns its handlers, so they never outlive it.
    return [this, member](Gem& gem, TriggerMatch& trigger) { return (this->*member)(gem, trigger); };
}

CGem::GemPtr CGemMatch3::createGem(std::shared_ptr<Type> type, std::int32_t lives) {
    // The gem has to exist before its triggers, since each of them is constructed from it.
    GemPtr gem = std::make_shared<GemMatch3>();
    gem->type = std::move(type);
    gem->setLives(lives);
    gem->score = Gem::SCORE_BASE;
    gem->triggerMatch = std::make_shared<TriggerMatch>(*gem);
    gem->triggerPower = std::make_shared<TriggerPower>(*gem);
    gem->triggerBooster = std::make_shared<TriggerBooster>(*gem);
    return gem;
}

// The type is ignored: whatever kind is asked for, the power goes on a powerful gem.
CGem::GemPtr CGemMatch3::createPowerBase(std::shared_ptr<Type>) {
    return createPowerful();
}

// --- match to power ----------------------------------------------------------------------------

std::shared_ptr<Spawn> CGemMatch3::respawnByMatch(Gem& gem, TriggerMatch& trigger) {
    // Looked up with find, because operator[] would insert an empty handler for an unknown class.
    // An entry that is present but empty is refused too, as calling an empty std::function throws.
    auto it = respawnByMatchHandlers.find(trigger.matchType);
    if (it == respawnByMatchHandlers.end() || !it->second) {
        log().warn("respawnByMatch: no handler for", trigger.matchType);
        return nullptr;
    }
    return it->second(gem, trigger);
}

// The power goes on through addPower rather than by setting the field, so the new gem's score also
// rises with it.
std::shared_ptr<Spawn> CGemMatch3::respawnAsPower(Gem& gem, std::shared_ptr<PropertyPower> power) {
    GemPtr created = createPowerful();
    addPower(*created, std::move(power));
    return std::make_shared<Spawn>(std::move(created), &gem);
}

std::shared_ptr<Spawn> CGemMatch3::respawnMatchAsPowerType(Gem& gem, TriggerMatch&) {
    return std::make_shared<Spawn>(createColorBomb(), &gem);
}
std::shared_ptr<Spawn> CGemMatch3::respawnMatchAsPowerCross(Gem& gem, TriggerMatch&) {
    return respawnAsPower(gem, std::make_shared<PropertyPowerCross>(false, 1));
}
std::shared_ptr<Spawn> CGemMatch3::respawnMatchAsPowerCrossDiagonal(Gem& gem, TriggerMatch&) {
    return respawnAsPower(gem, std::make_shared<PropertyPowerCross>(true, 1));
}
std::shared_ptr<Spawn> CGemMatch3::respawnMatchAsPowerLineVertical(Gem& gem, TriggerMatch&) {
    return respawnAsPower(gem, std::make_shared<PropertyPowerLine>(0, 1));
}
std::shared_ptr<Spawn> CGemMatch3::respawnMatchAsPowerLineHorizontal(Gem& gem, TriggerMatch&) {
    return respawnAsPower(gem, std::make_shared<PropertyPowerLine>(1, 0));
}
std::shared_ptr<Spawn> CGemMatch3::respawnMatchAsPowerFly(Gem& gem, TriggerMatch&) {
    return respawnAsPower(gem, std::make_shared<PropertyPowerFly>(1));
}
std::shared_ptr<Spawn> CGemMatch3::respawnMatchAsPowerZone(Gem& gem, TriggerMatch&) {
    return respawnAsPower(gem, std::make_shared<PropertyPowerZone>(2));
}

// --- combined powers ---------------------------------------------------------------------------

template <class P> static bool is(const PropertyPower& power) {
    // Compares the exact dynamic type, so a class derived from P does not count as P.
    return typeid(power) == typeid(P);
}

// Expects the pair in rank order: type, fly, zone, line. A line given first with a zone second
// would match no rule, while zone then line gives a cross of 3. A cross on either side has no rule
// and yields null.
static std::shared_ptr<PropertyPower> combinedPower(const PropertyPower& first, const PropertyPower& second) {
    const bool secondLineOrZone = is<PropertyPowerLine>(second) || is<PropertyPowerZone>(second);
    if (is<PropertyPowerLine>(first) && is<PropertyPowerLine>(second))
        return std::make_shared<PropertyPowerCross>(false, 1);
    if (is<PropertyPowerZone>(first) && is<PropertyPowerZone>(second))
        return std::make_shared<PropertyPowerZone>(4);
    if (is<PropertyPowerZone>(first) && is<PropertyPowerLine>(second))
        return std::make_shared<PropertyPowerCross>(false, 3);
    // The new power receives a clone of the second one, which itself stays with its old gem and is
    // switched off later.
    if (is<PropertyPowerFly>(first) && secondLineOrZone)
        return std::make_shared<PropertyPowerFly>(1, second.clonePower());
    if (is<PropertyPowerFly>(first) && is<PropertyPowerFly>(second))
        return std::make_shared<PropertyPowerFly>(3);
    if (is<PropertyPowerType>(first) && is<PropertyPowerType>(second))
        return std::make_shared<PropertyPowerType>(std::string(Gem::MATCH_ALL));
    if (is<PropertyPowerType>(first) && (secondLineOrZone || is<PropertyPowerFly>(second)))
        return std::make_shared<PropertyPowerType>(std::string(), second.clonePower());
    return nullptr;
}

std::shared_ptr<Spawn> CGemMatch3::respawnByCombine(Gem& gem, TriggerCombine& trigger) {
    Gem* partner = trigger.combinedWith;
    if (!gem.power || partner == nullptr || !partner->power)
        return nullptr;
    PropertyPower* first = gem.power.get();
    PropertyPower* second = partner->power.get();
    // The rank is the position in the priority list, or -1 for a power that is not listed. Line is
    // 3 and zone is 2, so a line combined with a zone is exchanged and reaches combinedPower as
    // zone, line.
    const auto rank = [this](const PropertyPower& power) -> long {
        const auto& list = respawnByCombinePowerPriorities;
        auto it = std::find(list.begin(), list.end(), std::type_index(typeid(power)));
        return it == list.end() ? -1 : static_cast<long>(it - list.begin());
    };
    const long firstRank = rank(*first);
    // Only the local pointers change places; both gems keep their own powers.
    if (firstRank >= 0 && firstRank > rank(*second))
        std::swap(first, second);
    std::shared_ptr<PropertyPower> power = combinedPower(*first, *second);
    if (!power)
        return nullptr;
    GemPtr created = createPowerful();
    addPower(*created, std::move(power));
    // Switched off only once a combined power exists, so a pair that makes nothing leaves both
    // powers as they were.
    gem.power->enabled = false;
    partner->power->enabled = false;
    return std::make_shared<SpawnAndKill>(std::move(created), partner);
}

} // namespace match3
