/*
 * Reads, copies and writes the blast power, whose radius may stand in either of two places in a
 * template.
 */
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"

#include "match3/model/game/LevelJSONUtils.h"

namespace match3 {

PropertyPowerZone::PropertyPowerZone(unsigned radius)
    : PropertyPower(std::string(TYPE), MULTIPLIER * radius), radius(radius) {}

std::shared_ptr<PropertyPower> PropertyPowerZone::fromJSON(const orvane::Value& gemTemplate) {
    constexpr std::string_view op = "PropertyPowerZone.fromJSON";
    // Here 0 means "not given"; a non-zero radius at this level wins and the power object is not
    // looked at.
    unsigned radius = LevelJSONUtils::unsignedOr(gemTemplate, "radius", 0, op);
    // What toJSON writes: the radius inside the power object.
    if (radius == 0)
        if (const orvane::Value* power = LevelJSONUtils::find(gemTemplate, "power"))
            radius = LevelJSONUtils::unsignedOr(*power, "radius", 0, op);
    // An explicit 0 also ends up as 2, which with MULTIPLIER at 10 hands the base 20.
    return std::make_shared<PropertyPowerZone>(radius == 0 ? 2 : radius);
}

std::shared_ptr<PropertyPower> PropertyPowerZone::clonePower() const {
    return std::make_shared<PropertyPowerZone>(radius);
}

orvane::Value PropertyPowerZone::toJSON() const {
    return orvane::Value{{"powerType", powerType}, {"radius", radius}};
}

} // namespace match3
