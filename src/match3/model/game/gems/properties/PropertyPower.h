// The one power of a gem: what it does when set off (lines, crosses, zones, flies, colour
// bombs). A gem given a power gains SCORE_BASE × multiplier points.
#pragma once

#include "match3/model/game/gems/properties/Property.h"
#include "runtime/random/Random.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {

class PropertyPower : public Property {
public:
    static constexpr std::string_view TYPE = "power";

    PropertyPower(std::string powerType, double multiplier)
        : Property(std::string(TYPE)), multiplier(multiplier), powerType(std::move(powerType)) {}

    // The power key of a gem template: its `power` text, or the `powerType` of its `power` object.
    static std::string getPowerKey(const orvane::Value& gemTemplate);

    double multiplier;
    std::string powerType{"?"};
    // The gems hit while firing.
    std::vector<std::weak_ptr<Gem>> affected;
    // False once used up in a combination: the power then does not fire when its gem dies.
    bool enabled = true;
    // Given for one use; taken off again when the gem survives the hit.
    bool temporary = false;

    virtual bool canBeTriggeredBy(const PropertyPower&) const { return true; }
    // A new power of the same class and settings, enabled, not temporary, with no owner.
    virtual std::shared_ptr<PropertyPower> clonePower() const { return nullptr; }
    virtual std::shared_ptr<PropertyPower> cloneRandom(rt::Random& random = rt::Random::shared()) const;
    orvane::Value toJSON() const override { return powerType; }
    const char* className() const override { return "PropertyPower"; }
    std::string toString() const;
};

} // namespace match3
