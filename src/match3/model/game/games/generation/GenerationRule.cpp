/*
 * Holds the template gem and type name common to the generation rules, and writes them as JSON
 * that derived rules can extend.
 */
#include "match3/model/game/games/generation/GenerationRule.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"

namespace match3 {

using orvane::Value;

GenerationRule::GenerationRule(std::string type, Game& game, std::shared_ptr<Gem> gem)
    : game(&game), gem(std::move(gem)), type(std::move(type)) {}

GenerationRule::~GenerationRule() = default;

Value GenerationRule::toJSON() const {
    Value out = Value::object();
    out["type"] = type;
    // A rule with no template gem, or one whose gem has no type, is written without the key.
    if (gem && gem->type)
        out["gem"] = gem->type->toJSON(*gem);
    return out;
}

std::string GenerationRule::toString() const {
    return "[GenerationRule gem=" + (gem ? gem->toStringSimple() : std::string("null")) + " type=" + type + "]";
}

} // namespace match3
