/*
 * Reads a gem's countdown from level JSON and finds it on a gem or on what that gem will respawn
 * as.
 */
#include "match3/model/game/gems/properties/PropertyTicking.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/spawns/Spawn.h"

namespace match3 {

std::shared_ptr<PropertyTicking> PropertyTicking::fromJSON(const orvane::Value& json) {
    constexpr std::string_view op = "PropertyTicking.fromJSON";
    if (!json.is_object())
        LevelJSONUtils::fail(op, "a property must be an object, got " + json.dump());
    return std::make_shared<PropertyTicking>(LevelJSONUtils::intOr(json, "lives", 0, op));
}

PropertyTicking* PropertyTicking::getTicking(const Gem& gem) {
    // The outermost countdown wins: respawn->gem is looked at only when the gem itself has none,
    // and a missing respawn record ends the walk.
    for (const Gem* g = &gem; g != nullptr; g = g->respawn ? g->respawn->gem.get() : nullptr)
        if (auto* ticking = dynamic_cast<PropertyTicking*>(g->getProperty(TYPE)))
            return ticking;
    return nullptr;
}

} // namespace match3
