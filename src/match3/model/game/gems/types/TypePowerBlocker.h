// A fixed piece that stops the beams of powers and is hit by matches next to it.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypePowerBlocker : public Type {
public:
    static constexpr std::string_view TYPE = "blocker";

    explicit TypePowerBlocker(std::string variant = {});

    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypePowerBlocker"; }
};

} // namespace match3
