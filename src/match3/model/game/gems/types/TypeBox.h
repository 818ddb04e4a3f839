// A fixed box with lives, hit by matches next to it.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypeBox : public Type {
public:
    static constexpr std::string_view TYPE = "box";

    explicit TypeBox(std::string variant = {});

    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypeBox"; }
};

} // namespace match3
