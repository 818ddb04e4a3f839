/*
 * Builds the flying power with its defaults, whatever the template holds, and copies it.
 */
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"

namespace match3 {

PropertyPowerFly::PropertyPowerFly(unsigned quantity, std::shared_ptr<PropertyPower> extra)
    : PropertyPower(std::string(TYPE), MULTIPLIER), quantity(quantity), extra(std::move(extra)) {}

std::shared_ptr<PropertyPower> PropertyPowerFly::fromJSON(const orvane::Value&) {
    return std::make_shared<PropertyPowerFly>();
}

std::shared_ptr<PropertyPower> PropertyPowerFly::clonePower() const {
    // The targets are not passed on, so a copy starts with none; a missing extra stays null.
    return std::make_shared<PropertyPowerFly>(quantity, extra ? extra->clonePower() : nullptr);
}

} // namespace match3
