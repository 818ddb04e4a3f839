/*
 * Makes spreaders, whose type name is also their match text. Reading takes nothing from the
 * template and passes the factory an empty variant.
 */
#include "match3/model/game/gems/types/TypeSpreader.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/types/GemFactory.h"

namespace match3 {

TypeSpreader::TypeSpreader(std::string variant) : Type(std::string(TYPE), std::string(TYPE), std::move(variant)) {}

std::shared_ptr<Gem> TypeSpreader::fromJSON(GemFactory& cgem, [[maybe_unused]] const orvane::Value& json) {
    [[maybe_unused]] constexpr std::string_view op = "TypeSpreader.fromJSON";
    return cgem.createSpreader(std::string());
}

} // namespace match3
