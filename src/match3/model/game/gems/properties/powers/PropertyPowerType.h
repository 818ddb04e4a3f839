// The colour bomb: clears every gem of one colour ("all" for two combined bombs), optionally
// giving each of them another power.
#pragma once

#include "match3/model/game/gems/properties/PropertyPower.h"

#include <memory>
#include <string>

namespace match3 {

class PropertyPowerType : public PropertyPower {
public:
    static constexpr std::string_view TYPE = "bomb";
    static inline double MULTIPLIER = 20;

    explicit PropertyPowerType(std::string match = {}, std::shared_ptr<PropertyPower> extra = nullptr);

    // No colour, no extra.
    static std::shared_ptr<PropertyPower> fromJSON(const orvane::Value& gemTemplate);

    // Empty until the power fires.
    std::string match;
    std::shared_ptr<PropertyPower> extra;

    std::shared_ptr<PropertyPower> clonePower() const override;
    const char* className() const override { return "PropertyPowerType"; }
};

} // namespace match3
