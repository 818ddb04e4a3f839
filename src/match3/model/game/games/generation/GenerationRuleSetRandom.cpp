/*
 * Draws rules in proportion to their rates by walking a running sum against one random number.
 * Rules are added first, then autoRates turns zero rates into shares, and only then can a draw
 * pass the check that the rates add up to about 1. Adding and autoRates both sort; code that
 * writes a rate directly has to call sort itself.
 */
#include "match3/model/game/games/generation/GenerationRuleSetRandom.h"

#include "match3/model/game/games/generation/GenerationRuleRandom.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "orvane/log/Log.h"
#include "runtime/random/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace match3 {

static orvane::Log& log() {
    static orvane::Log& logger =
        orvane::Log::use(orvane::LogClass("match3.model.game.games.generation.GenerationRuleSetRandom"));
    return logger;
}

GenerationRuleRandom& GenerationRuleSetRandom::weighted(const std::shared_ptr<GenerationRule>& rule) {
    // The cast is unchecked and relies on add() having refused every other class.
    return static_cast<GenerationRuleRandom&>(*rule);
}

void GenerationRuleSetRandom::add(std::shared_ptr<GenerationRule> rule) {
    // The cast of an empty pointer is null too, so a null rule ends in the same exception.
    if (dynamic_cast<GenerationRuleRandom*>(rule.get()) == nullptr)
        throw std::logic_error("GenerationRuleSetRandom.add: not a weighted rule " +
                               (rule ? rule->toString() : std::string("null")));
    GenerationRuleSet::add(std::move(rule));
    sort();
}

void GenerationRuleSetRandom::sort() {
    std::stable_sort(rules.begin(), rules.end(),
                     [](const auto& a, const auto& b) { return weighted(a).rate < weighted(b).rate; });
}

void GenerationRuleSetRandom::autoRates() {
    double explicitSum = 0;
    unsigned automatic = 0;
    for (const auto& rule : rules) {
        const double rate = weighted(rule).rate;
        if (rate > 0)
            explicitSum += rate;
        else
            ++automatic;
    }
    if (automatic > 0) {
        // With rates 0.5, 0 and 0, the two automatic rules get (1 - 0.5) / 2 = 0.25 each.
        const double share = (1 - explicitSum) / automatic;
        for (const auto& rule : rules)
            if (weighted(rule).rate <= 0)
                weighted(rule).rate = share;
    }
    sort();
}

GenerationRule* GenerationRuleSetRandom::next(rt::Random& random) {
    if (!checked) {
        double sum = 0;
        for (const auto& rule : rules)
            sum += weighted(rule).rate;
        // A sum of 0.96 passes and 0.94 throws; an empty set sums to 0 and throws as well.
        if (std::abs(1 - sum) > RATES_TOLERANCE)
            throw std::invalid_argument("GenerationRuleSet: invalid rates");
        checked = true;
    }
    ++total;
    const double r = random.next();
    double sum = 0;
    for (const auto& rule : rules) {
        sum += weighted(rule).rate;
        // With rates 0.2, 0.3 and 0.5, a draw of 0.4 passes over 0.2 and stops at the second rule,
        // where the sum reaches 0.5.
        if (sum >= r) {
            ++rule->uses;
            return rule.get();
        }
    }
    return nullptr;
}

static std::string fixed3(double n) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", n);
    return text;
}

void GenerationRuleSetRandom::print() const {
    log().debug("Total:", total);
    // Before the first draw the divisor is 1, which avoids dividing zero by zero.
    const double draws = total == 0 ? 1 : total;
    for (const auto& rule : rules) {
        const std::string match = rule->gem && rule->gem->type ? rule->gem->type->match : std::string("null");
        log().debug(match, fixed3(weighted(rule).rate), rule->uses, fixed3(rule->uses / draws));
    }
}

} // namespace match3
