/*
 * Extracts the power key from a gem template and supplies the default random clone and text of a
 * power.
 */
#include "match3/model/game/gems/properties/PropertyPower.h"

#include "match3/model/game/LevelJSONUtils.h"

namespace match3 {

std::string PropertyPower::getPowerKey(const orvane::Value& gemTemplate) {
    const orvane::Value* power = LevelJSONUtils::find(gemTemplate, "power");
    if (!power)
        return {};
    if (power->is_string())
        return power->get<std::string>();
    const orvane::Value* key = LevelJSONUtils::find(*power, "powerType");
    // An object whose powerType is absent or not text gives an empty key, as a missing power does.
    return key && key->is_string() ? key->get<std::string>() : std::string();
}

std::shared_ptr<PropertyPower> PropertyPower::cloneRandom(rt::Random&) const {
    // The result is null unless a subclass overrides clonePower.
    return clonePower();
}

std::string PropertyPower::toString() const {
    return std::string("[") + className() + " affected=" + std::to_string(affected.size()) + "]";
}

} // namespace match3
