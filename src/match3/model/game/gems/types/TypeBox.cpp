/*
 * Defines the box kind and has the factory make its gem from the template's lives and variant.
 */
#include "match3/model/game/gems/types/TypeBox.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/types/GemFactory.h"

namespace match3 {

// TYPE serves as the match too, so boxes share one match id.
TypeBox::TypeBox(std::string variant) : Type(std::string(TYPE), std::string(TYPE), std::move(variant)) {}

std::shared_ptr<Gem> TypeBox::fromJSON(GemFactory& cgem, [[maybe_unused]] const orvane::Value& json) {
    [[maybe_unused]] constexpr std::string_view op = "TypeBox.fromJSON";
    return cgem.createBox(LevelJSONUtils::livesOrOne(json, op), LevelJSONUtils::textOr(json, "variant", "", op));
}

} // namespace match3
