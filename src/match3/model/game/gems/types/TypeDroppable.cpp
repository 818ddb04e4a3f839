/*
 * Defines the droppable kind and has the factory make its gem from the template's match.
 */
#include "match3/model/game/gems/types/TypeDroppable.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/types/GemFactory.h"

namespace match3 {

TypeDroppable::TypeDroppable(std::string match, std::string variant)
    : Type(std::string(TYPE), std::move(match), std::move(variant)) {}

std::shared_ptr<Gem> TypeDroppable::fromJSON(GemFactory& cgem, [[maybe_unused]] const orvane::Value& json) {
    [[maybe_unused]] constexpr std::string_view op = "TypeDroppable.fromJSON";
    // Only the match is passed on; a TypeDroppable built without a variant takes the match as its
    // look.
    return cgem.createDroppable(LevelJSONUtils::textOr(json, "match", "", op));
}

} // namespace match3
