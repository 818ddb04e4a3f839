// A weighted set: rules kept sorted by rate, smallest first; a draw is one pass with one
// random number. The sum of rates is checked at draws until it has passed once.
#pragma once

#include "match3/model/game/games/generation/GenerationRuleSet.h"

namespace match3 {

class GenerationRuleRandom;

class GenerationRuleSetRandom : public GenerationRuleSet {
public:
    // How far the rates may add up from 1.
    static constexpr double RATES_TOLERANCE = 0.05;

    // Only weighted rules (GenerationRuleRandom) may be added.
    void add(std::shared_ptr<GenerationRule> rule) override;
    // Stable: rules of equal rate keep the order they were added in.
    void sort();
    // Shares what the explicit rates leave among the rules of rate 0 or less, then sorts
    // (`auto` of the rule sets).
    void autoRates();
    // Throws "GenerationRuleSet: invalid rates" while the rates are off by more than the
    // tolerance; none when the draw lies above the sum of the rates.
    GenerationRule* next(rt::Random& random) override;
    // At debug level: the total, then each rule's match, rate, uses and share of draws.
    void print() const override;

protected:
    bool checked = false;

private:
    static GenerationRuleRandom& weighted(const std::shared_ptr<GenerationRule>& rule);
};

} // namespace match3
