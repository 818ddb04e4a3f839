/*
 * Reads and writes ordinary gems in two forms, a bare text or an object with match and variant.
 * Reading sends the two placeholder texts to factory calls of their own and any other text, the
 * empty one included, to createNormal.
 */
#include "match3/model/game/gems/types/TypeNormal.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/GemFactory.h"

namespace match3 {

using orvane::Value;

TypeNormal::TypeNormal(std::string match, std::string variant)
    : Type(std::string(), std::move(match), std::move(variant)) {
    hasProperties = true;
}

std::shared_ptr<Gem> TypeNormal::fromJSON(GemFactory& cgem, const Value& json) {
    constexpr std::string_view op = "TypeNormal.fromJSON";
    const std::string match =
        json.is_string() ? json.get<std::string>() : LevelJSONUtils::textOr(json, "match", "", op);
    if (match == MATCH_ANY)
        return cgem.createGemFromPlaceholder();
    if (match == MATCH_ANY_NOREPLACE)
        return cgem.createGemAny();
    return cgem.createNormal(match, json.is_object() ? LevelJSONUtils::textOr(json, "variant", "", op) : "");
}

// A joker read from "!?" must not come back as "?", which reads as a drawn gem.
static bool readAsJoker(const Gem& gem) {
    const Value& data = gem.generationData;
    // The text stands either under match or, for the short form, as the whole value.
    const Value* match = data.is_object() ? LevelJSONUtils::find(data, "match") : &data;
    return match && match->is_string() && match->get_ref<const std::string&>() == TypeNormal::MATCH_ANY_NOREPLACE;
}

Value TypeNormal::toJSON(const Gem& gem) const {
    Value out = Type::toJSON(gem);
    // The gem's current kind decides; this kind's own match serves only a gem that has none.
    const std::string& written = gem.type ? gem.type->match : match;
    // Has to come before the shortening below, which returns whatever match holds by then.
    if (written == MATCH_ANY && out.contains("match") && readAsJoker(gem))
        out["match"] = MATCH_ANY_NOREPLACE;
    if (out.size() == 1 && out.contains("match"))
        return out["match"];
    return out;
}

} // namespace match3
