/*
 * Makes power blockers, whose type name is also their match text. Reading takes nothing from the
 * template and passes the factory an empty variant.
 */
#include "match3/model/game/gems/types/TypePowerBlocker.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/types/GemFactory.h"

namespace match3 {

TypePowerBlocker::TypePowerBlocker(std::string variant)
    : Type(std::string(TYPE), std::string(TYPE), std::move(variant)) {}

std::shared_ptr<Gem> TypePowerBlocker::fromJSON(GemFactory& cgem, [[maybe_unused]] const orvane::Value& json) {
    [[maybe_unused]] constexpr std::string_view op = "TypePowerBlocker.fromJSON";
    return cgem.createPowerBlocker(std::string());
}

} // namespace match3
