/*
 * Turns the keys "+" and "x" into a two-beam power and copies it with its width kept.
 */
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"

#include "match3/model/game/LevelJSONUtils.h"

#include <numbers>

namespace match3 {

// The base's second argument grows with the width: with MULTIPLIER at 5, three rows give 15.
PropertyPowerCross::PropertyPowerCross(bool diagonal, unsigned rows)
    : PropertyPower(std::string(diagonal ? TYPE_X : TYPE_PLUS), MULTIPLIER * rows), diagonal(diagonal), rows(rows) {}

std::shared_ptr<PropertyPower> PropertyPowerCross::fromJSON(const orvane::Value& gemTemplate) {
    const std::string key = getPowerKey(gemTemplate);
    if (key == TYPE_PLUS)
        return std::make_shared<PropertyPowerCross>(false, 1);
    if (key == TYPE_X)
        return std::make_shared<PropertyPowerCross>(true, 1);
    // No return follows, so fail must not come back to this function.
    LevelJSONUtils::fail("PropertyPowerCross.fromJSON", "not a cross power: " + key);
}

double PropertyPowerCross::angle() const {
    // In radians: pi / 4 is 45 degrees.
    return diagonal ? std::numbers::pi / 4 : 0;
}

std::shared_ptr<PropertyPower> PropertyPowerCross::clonePower() const {
    return std::make_shared<PropertyPowerCross>(diagonal, rows);
}

} // namespace match3
