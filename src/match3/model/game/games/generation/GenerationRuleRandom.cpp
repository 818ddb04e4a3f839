/*
 * Gives a generation rule its weight and tests whether its template gem is of a usable kind. The
 * weight is only stored here; the weighted set fills it in and draws by it.
 */
#include "match3/model/game/games/generation/GenerationRuleRandom.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeNormal.h"

namespace match3 {

GenerationRuleRandom::GenerationRuleRandom(std::string type, Game& game, std::shared_ptr<Gem> gem, double rate)
    : GenerationRule(std::move(type), game, std::move(gem)), rate(rate), isAuto(rate == 0) {}

bool GenerationRuleRandom::checkIsAllowed() const {
    if (!gem || !gem->canMove || !gem->type)
        return false;
    const std::string& match = gem->type->match;
    return match != TypeNormal::MATCH_ANY && match != TypeNormal::MATCH_ANY_NOREPLACE;
}

orvane::Value GenerationRuleRandom::toJSON() const {
    orvane::Value out = GenerationRule::toJSON();
    // isAuto stays set after autoRates overwrites rate, so a rule built with 0 and later given
    // 0.25 still writes 0.
    out["rate"] = isAuto ? 0.0 : rate;
    return out;
}

} // namespace match3
