/*
 * Defines the chest kind and has the factory make its gem.
 */
#include "match3/model/game/gems/types/TypeChest.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/types/GemFactory.h"

namespace match3 {

TypeChest::TypeChest(std::string variant) : Type(std::string(TYPE), std::string(TYPE), std::move(variant)) {}

std::shared_ptr<Gem> TypeChest::fromJSON(GemFactory& cgem, [[maybe_unused]] const orvane::Value& json) {
    [[maybe_unused]] constexpr std::string_view op = "TypeChest.fromJSON";
    // Nothing is read from the template here; the empty text asks for no particular variant.
    return cgem.createChest(std::string());
}

} // namespace match3
