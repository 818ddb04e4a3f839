// An item to bring down to an exit cell, where it is collected.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypeDroppable : public Type {
public:
    static constexpr std::string_view TYPE = "drop";

    explicit TypeDroppable(std::string match, std::string variant = {});

    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypeDroppable"; }
};

} // namespace match3
