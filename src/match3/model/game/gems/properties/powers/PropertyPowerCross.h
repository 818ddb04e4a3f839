// Beams along a row and a column ("+"), or along both diagonals ("x"), `rows` wide.
#pragma once

#include "match3/model/game/gems/properties/PropertyPower.h"

namespace match3 {

class PropertyPowerCross : public PropertyPower {
public:
    static constexpr std::string_view TYPE_PLUS = "+";
    static constexpr std::string_view TYPE_X = "x";
    static inline double MULTIPLIER = 5;

    explicit PropertyPowerCross(bool diagonal = false, unsigned rows = 1);

    // "+": straight, one row; "x": diagonal, one row.
    static std::shared_ptr<PropertyPower> fromJSON(const orvane::Value& gemTemplate);

    bool diagonal;
    unsigned rows;

    double angle() const;

    std::shared_ptr<PropertyPower> clonePower() const override;
    const char* className() const override { return "PropertyPowerCross"; }
};

} // namespace match3
