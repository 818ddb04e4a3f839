// The other cells of a multi-cell block: hits on them go to the block.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypeInvisible : public Type {
public:
    static constexpr std::string_view TYPE = "invisible";

    explicit TypeInvisible();

    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypeInvisible"; }
};

} // namespace match3
