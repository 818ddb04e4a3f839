/*
 * Makes single-beam powers from a key, at random or by copying, with the direction held as a (dx,
 * dy) step.
 */
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"

#include "match3/model/game/LevelJSONUtils.h"

#include <cmath>

namespace match3 {

// Only dx picks the key, so a step of (1, 1) is also filed under "h".
PropertyPowerLine::PropertyPowerLine(int dx, int dy)
    : PropertyPower(std::string(dx != 0 ? TYPE_HORIZONTAL : TYPE_VERTICAL), MULTIPLIER), dx(dx), dy(dy) {}

std::shared_ptr<PropertyPower> PropertyPowerLine::fromJSON(const orvane::Value& gemTemplate) {
    const std::string key = getPowerKey(gemTemplate);
    if (key == TYPE_HORIZONTAL)
        return std::make_shared<PropertyPowerLine>(1, 0);
    if (key == TYPE_VERTICAL)
        return std::make_shared<PropertyPowerLine>(0, 1);
    LevelJSONUtils::fail("PropertyPowerLine.fromJSON", "not a line power: " + key);
}

std::shared_ptr<PropertyPowerLine> PropertyPowerLine::createRandom(rt::Random& random) {
    // Takes exactly one draw from the stream on each call.
    return random.next() < 0.5 ? std::make_shared<PropertyPowerLine>(1, 0) : std::make_shared<PropertyPowerLine>(0, 1);
}

double PropertyPowerLine::angle() const {
    // atan2 takes y first: (1, 0) gives 0 and (0, 1) gives pi / 2.
    return std::atan2(dy, dx);
}

std::shared_ptr<PropertyPower> PropertyPowerLine::clonePower() const {
    return std::make_shared<PropertyPowerLine>(dx, dy);
}

std::shared_ptr<PropertyPower> PropertyPowerLine::cloneRandom(rt::Random& random) const {
    // True when exactly one component is non-zero. A step such as (1, 1) keeps its direction
    // through clonePower and takes no draw.
    if ((dx != 0) != (dy != 0))
        return createRandom(random);
    return clonePower();
}

} // namespace match3
