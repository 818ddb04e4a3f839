// A shell around another gem that leaves the inner gem in its cell when it dies. Its variant
// says how it is hit and whether it stops powers.
#pragma once

#include "match3/model/game/gems/types/TypeUnderlying.h"

#include <memory>

namespace match3 {

class GemFactory;

class TypeWrapper : public TypeUnderlying {
public:
    static constexpr std::string_view TYPE = "wrapper";
    static constexpr std::string_view VARIANT_MATCH = "m";
    static constexpr std::string_view VARIANT_MATCH_BLOCKER = "mb";
    static constexpr std::string_view VARIANT_NEIGHBOUR = "n";
    static constexpr std::string_view VARIANT_NEIGHBOUR_BLOCKER = "nb";
    static constexpr std::string_view MATCH_NEIGHBOUR_COLLECTIBLE = "wrapped_n";
    static constexpr std::string_view MATCH_NEIGHBOUR_BLOCKER_COLLECTIBLE = "wrapped_nb";

    // An empty variant is VARIANT_MATCH.
    explicit TypeWrapper(std::shared_ptr<Type> inner, std::string variant = {});

    // The inner gem from `gem`, `variant` ("m"), `lives` (absent or 0: 1).
    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);

    const char* className() const override { return "TypeWrapper"; }
    // No match; the inner gem, taken from the gem's respawn record, under `gem`.
    orvane::Value toJSON(const Gem& gem) const override;
};

} // namespace match3
