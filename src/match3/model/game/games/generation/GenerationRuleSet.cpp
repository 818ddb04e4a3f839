/*
 * Holds rules under shared ownership and draws by asking each in turn, so the order of adding is
 * the priority. The random source is ignored here; the weighted subclass overrides both adding and
 * drawing.
 */
#include "match3/model/game/games/generation/GenerationRuleSet.h"

#include "match3/model/game/games/generation/GenerationRule.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"

#include <algorithm>

namespace match3 {

void GenerationRuleSet::add(std::shared_ptr<GenerationRule> rule) {
    rules.push_back(std::move(rule));
}

void GenerationRuleSet::remove(const GenerationRule& rule) {
    // Compares addresses, not contents; a rule that is not in the set is ignored.
    auto it = std::find_if(rules.begin(), rules.end(), [&](const auto& r) { return r.get() == &rule; });
    if (it != rules.end())
        rules.erase(it);
}

GenerationRule* GenerationRuleSet::next(rt::Random&) {
    for (const auto& rule : rules)
        if (rule->canGenerate())
            return rule.get();
    return nullptr;
}

bool GenerationRuleSet::hasRuleLike(Grid::TypeTest isOfClass, std::string_view match) const {
    return std::any_of(rules.begin(), rules.end(), [&](const auto& rule) {
        // Rules with no template gem or no kind are passed over before anything is dereferenced.
        return rule->gem && rule->gem->type && isOfClass(*rule->gem->type) && rule->gem->type->match == match;
    });
}

} // namespace match3
