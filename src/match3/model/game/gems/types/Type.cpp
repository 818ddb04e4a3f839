/*
 * Holds what the gem kinds share: the texts with their match id, hooks that do nothing until
 * overridden, and the writing of a gem as a compact template that leaves out values a reader can
 * fill in.
 */
#include "match3/model/game/gems/types/Type.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/Property.h"
#include "match3/model/game/gems/properties/PropertyPower.h"

namespace match3 {

using orvane::Value;

// The parameter match is already moved from when variant and matchId are set, hence this->match.
// This relies on match being declared before both.
Type::Type(std::string type, std::string match, std::string variant)
    : type(std::move(type)), match(std::move(match)), variant(variant.empty() ? this->match : std::move(variant)),
      matchId(MatchIds::of(this->match)) {}

void Type::onDamaged(BoardRun&, Gem&) {}
void Type::onDeath(BoardRun&, Gem&) {}

static std::string orNull(const std::string& text) {
    return text.empty() ? std::string("null") : text;
}

std::string Type::toString() const {
    return "[Type " + orNull(type) + " match=" + orNull(match) + " variant=" + orNull(variant) + "]";
}

Value Type::toJSON(const Gem& gem) const {
    // The gem's own kind is the one described, even when this is called on another Type object.
    const Type& t = gem.type ? *gem.type : *this;
    Value out = Value::object();
    if (!t.type.empty())
        out["type"] = t.type;
    // Texts that repeat the previous one are dropped: type, match and variant all "box" write only
    // "type".
    if (!t.match.empty() && t.match != t.type)
        out["match"] = t.match;
    if (!t.variant.empty() && t.variant != t.match)
        out["variant"] = t.variant;
    // Both 0 and 1 are left out, here and for the quantity; 2 lives are written.
    if (gem.hp != 0 && gem.hp != 1)
        out["lives"] = gem.hp;
    if (gem.quantity != 0 && gem.quantity != 1)
        out["quantity"] = gem.quantity;
    if (gem.power)
        out["power"] = gem.power->toJSON();
    if (!gem.properties.empty()) {
        Value props = Value::array();
        for (const auto& p : gem.properties)
            props.push_back(p->toJSON());
        out["props"] = std::move(props);
    }
    return out;
}

} // namespace match3
