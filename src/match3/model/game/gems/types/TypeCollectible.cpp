/*
 * Defines the collectible kind and has the factory make its gem from the template's match and
 * variant.
 */
#include "match3/model/game/gems/types/TypeCollectible.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/types/GemFactory.h"

namespace match3 {

// Unlike the box, the match is the caller's, so collectibles of different colours get different
// match ids.
TypeCollectible::TypeCollectible(std::string match, std::string variant)
    : Type(std::string(TYPE), std::move(match), std::move(variant)) {}

std::shared_ptr<Gem> TypeCollectible::fromJSON(GemFactory& cgem, [[maybe_unused]] const orvane::Value& json) {
    [[maybe_unused]] constexpr std::string_view op = "TypeCollectible.fromJSON";
    return cgem.createCollectible(LevelJSONUtils::textOr(json, "match", "", op),
                                  LevelJSONUtils::textOr(json, "variant", "", op));
}

} // namespace match3
