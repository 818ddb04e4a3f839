/*
 * Reads an invisible gem by asking the factory for one, whatever the template holds; the kind's
 * type name also serves as its match text.
 */
#include "match3/model/game/gems/types/TypeInvisible.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/types/GemFactory.h"

namespace match3 {

TypeInvisible::TypeInvisible() : Type(std::string(TYPE), std::string(TYPE)) {}

std::shared_ptr<Gem> TypeInvisible::fromJSON(GemFactory& cgem, [[maybe_unused]] const orvane::Value& json) {
    [[maybe_unused]] constexpr std::string_view op = "TypeInvisible.fromJSON";
    return cgem.createInvisible();
}

} // namespace match3
