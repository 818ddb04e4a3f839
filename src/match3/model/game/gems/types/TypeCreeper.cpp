/*
 * Defines the creeper kind and has the factory make its gem.
 */
#include "match3/model/game/gems/types/TypeCreeper.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/types/GemFactory.h"

namespace match3 {

TypeCreeper::TypeCreeper(std::string variant) : Type(std::string(TYPE), std::string(TYPE), std::move(variant)) {}

std::shared_ptr<Gem> TypeCreeper::fromJSON(GemFactory& cgem, [[maybe_unused]] const orvane::Value& json) {
    [[maybe_unused]] constexpr std::string_view op = "TypeCreeper.fromJSON";
    // The template is not consulted: the factory is asked for a creeper with no particular
    // variant.
    return cgem.createCreeper(std::string());
}

} // namespace match3
