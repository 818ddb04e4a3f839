// A piece that takes over a neighbouring gem after each move that does not hit it.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypeCreeper : public Type {
public:
    static constexpr std::string_view TYPE = "creeper";

    explicit TypeCreeper(std::string variant = {});

    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypeCreeper"; }
};

} // namespace match3
