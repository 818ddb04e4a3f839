// A booster carried inside a gem (the chest's), used on the board when the gem dies.
#pragma once

#include "match3/model/game/gems/properties/Property.h"

#include <memory>

namespace match3 {

class Booster;

class PropertyBooster : public Property {
public:
    static constexpr std::string_view TYPE = "booster";

    // Makes this property the booster's fromProperty and gives it at least one in stock.
    explicit PropertyBooster(std::shared_ptr<Booster> booster);
    ~PropertyBooster() override;

    std::shared_ptr<Booster> booster;

    const char* className() const override { return "PropertyBooster"; }
};

} // namespace match3
