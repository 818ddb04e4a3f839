/*
 * Builds the colour-bomb power with no colour chosen, whatever the template holds, and copies it.
 */
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"

namespace match3 {

PropertyPowerType::PropertyPowerType(std::string match, std::shared_ptr<PropertyPower> extra)
    : PropertyPower(std::string(TYPE), MULTIPLIER), match(std::move(match)), extra(std::move(extra)) {}

std::shared_ptr<PropertyPower> PropertyPowerType::fromJSON(const orvane::Value&) {
    return std::make_shared<PropertyPowerType>();
}

std::shared_ptr<PropertyPower> PropertyPowerType::clonePower() const {
    // The match goes along, so a copy taken after a colour is set keeps that colour.
    return std::make_shared<PropertyPowerType>(match, extra ? extra->clonePower() : nullptr);
}

} // namespace match3
