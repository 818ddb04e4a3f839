/*
 * Puts a shell around a gem: the inner gem is built first, and the shell takes over its match text
 * and its isRegenerable flag. Writing takes the inner gem from the respawn record, not from the
 * stored kind.
 */
#include "match3/model/game/gems/types/TypeWrapper.h"

#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/types/GemFactory.h"

#include <stdexcept>

namespace match3 {

using orvane::Value;

// Called while the base's arguments are being made, so a null kind throws before its match is
// read.
static const std::string& matchOf(const std::shared_ptr<Type>& inner) {
    if (!inner)
        throw std::logic_error("TypeWrapper: the wrapped gem needs a kind");
    return inner->match;
}

// The inner kind is copied into the base, not moved, because matchOf reads it in the same argument
// list, whose evaluation order is not fixed.
TypeWrapper::TypeWrapper(std::shared_ptr<Type> inner, std::string variant)
    : TypeUnderlying(inner, std::string(TYPE), matchOf(inner),
                     variant.empty() ? std::string(VARIANT_MATCH) : std::move(variant)) {
    respawnType = underlyingType.get();
}

std::shared_ptr<Gem> TypeWrapper::fromJSON(GemFactory& cgem, const Value& json) {
    constexpr std::string_view op = "TypeWrapper.fromJSON";
    const Value* inner = LevelJSONUtils::find(json, "gem");
    if (!inner)
        LevelJSONUtils::fail(op, "a wrapper needs a gem");
    std::shared_ptr<Gem> target = cgem.createGemFromTemplate(*inner);
    // Read before target is moved into the factory call, which may leave it empty.
    const bool regenerable = target->isRegenerable;
    std::shared_ptr<Gem> wrapper =
        cgem.createWrapper(std::move(target), LevelJSONUtils::textOr(json, "variant", VARIANT_MATCH, op),
                           LevelJSONUtils::livesOrOne(json, op));
    wrapper->isRegenerable = regenerable;
    return wrapper;
}

Value TypeWrapper::toJSON(const Gem& gem) const {
    Value out = TypeUnderlying::toJSON(gem);
    out.erase("match");
    if (gem.respawn && gem.respawn->gem && gem.respawn->gem->type)
        out["gem"] = gem.respawn->gem->type->toJSON(*gem.respawn->gem);
    return out;
}

} // namespace match3
