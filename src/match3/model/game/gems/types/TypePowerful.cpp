/*
 * Reads a power gem through the factory and writes it without the match field, its kind having an
 * empty match text.
 */
#include "match3/model/game/gems/types/TypePowerful.h"

#include "match3/model/game/gems/types/GemFactory.h"

namespace match3 {

std::shared_ptr<Gem> TypePowerful::fromJSON(GemFactory& cgem, const orvane::Value&) {
    return cgem.createPowerful();
}

orvane::Value TypePowerful::toJSON(const Gem& gem) const {
    orvane::Value out = Type::toJSON(gem);
    out.erase("match");
    return out;
}

} // namespace match3
