// A beam along a row ("h") or a column ("v").
#pragma once

#include "match3/model/game/gems/properties/PropertyPower.h"

namespace match3 {

class PropertyPowerLine : public PropertyPower {
public:
    static constexpr std::string_view TYPE_VERTICAL = "v";
    static constexpr std::string_view TYPE_HORIZONTAL = "h";
    static inline double MULTIPLIER = 5;

    PropertyPowerLine(int dx, int dy);

    // "h": (1, 0); "v": (0, 1).
    static std::shared_ptr<PropertyPower> fromJSON(const orvane::Value& gemTemplate);
    // Horizontal or vertical with one chance in two each.
    static std::shared_ptr<PropertyPowerLine> createRandom(rt::Random& random = rt::Random::shared());

    int dx;
    int dy;

    bool isVertical() const { return dx == 0 && dy != 0; }
    bool isHorizontal() const { return !isVertical(); }
    double angle() const;

    std::shared_ptr<PropertyPower> clonePower() const override;
    // A straight line comes back in a random direction.
    std::shared_ptr<PropertyPower> cloneRandom(rt::Random& random = rt::Random::shared()) const override;
    const char* className() const override { return "PropertyPowerLine"; }
};

} // namespace match3
