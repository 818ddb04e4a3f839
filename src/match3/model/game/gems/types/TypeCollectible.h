// A gem collected as soon as it is in view: it never matches and holds a colour for the objectives.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypeCollectible : public Type {
public:
    static constexpr std::string_view TYPE = "collectible";

    explicit TypeCollectible(std::string match, std::string variant = {});

    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypeCollectible"; }
};

} // namespace match3
