// Flying pieces that each hit a chosen target, optionally carrying another power to it.
#pragma once

#include "match3/model/game/gems/properties/PropertyPower.h"

#include <memory>
#include <vector>

namespace match3 {

class PropertyPowerFly : public PropertyPower {
public:
    static constexpr std::string_view TYPE = "f";
    static inline double MULTIPLIER = 3;

    explicit PropertyPowerFly(unsigned quantity = 1, std::shared_ptr<PropertyPower> extra = nullptr);

    // Quantity 1, no extra.
    static std::shared_ptr<PropertyPower> fromJSON(const orvane::Value& gemTemplate);

    unsigned quantity;
    // Chosen when the power fires.
    std::vector<std::weak_ptr<Gem>> targets;
    std::shared_ptr<PropertyPower> extra;

    // With its own copy of the extra power.
    std::shared_ptr<PropertyPower> clonePower() const override;
    const char* className() const override { return "PropertyPowerFly"; }
};

} // namespace match3
