// A tapped piece that opens the booster it carries as its booster property.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypeChest : public Type {
public:
    static constexpr std::string_view TYPE = "chest";

    explicit TypeChest(std::string variant = {});

    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypeChest"; }
};

} // namespace match3
