// A gem that is nothing but its power: lines, crosses, zones, flies and colour bombs.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypePowerful : public Type {
public:
    static constexpr std::string_view TYPE = "powerful";

    explicit TypePowerful(std::string variant = {}) : Type(std::string(TYPE), std::string(), std::move(variant)) {}

    // The power comes from the template's `power`, added by the template reader.
    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypePowerful"; }
    orvane::Value toJSON(const Gem& gem) const override;
};

} // namespace match3
