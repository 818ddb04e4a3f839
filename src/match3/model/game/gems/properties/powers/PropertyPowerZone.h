// A blast of every cell within `radius` of the gem.
#pragma once

#include "match3/model/game/gems/properties/PropertyPower.h"

namespace match3 {

class PropertyPowerZone : public PropertyPower {
public:
    static constexpr std::string_view TYPE = "z";
    static inline double MULTIPLIER = 10;

    explicit PropertyPowerZone(unsigned radius = 2);

    // The template's own `radius`, else the `radius` of its power object; absent or 0: 2.
    static std::shared_ptr<PropertyPower> fromJSON(const orvane::Value& gemTemplate);

    unsigned radius;

    std::shared_ptr<PropertyPower> clonePower() const override;
    // {"powerType": "z", "radius"}.
    orvane::Value toJSON() const override;
    const char* className() const override { return "PropertyPowerZone"; }
};

} // namespace match3
