// A piece that carries a spreading layer in its spreadLayer and lays it where it dies.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypeSpreader : public Type {
public:
    static constexpr std::string_view TYPE = "spreader";

    explicit TypeSpreader(std::string variant = {});

    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypeSpreader"; }
};

} // namespace match3
