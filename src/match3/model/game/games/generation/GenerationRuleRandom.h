// A weighted rule: its share of a weighted set's draws. A rule built with rate 0 is automatic:
// its set fills the rate in and it is written back with 0.
#pragma once

#include "match3/model/game/games/generation/GenerationRule.h"

namespace match3 {

class GenerationRuleRandom : public GenerationRule {
public:
    GenerationRuleRandom(std::string type, Game& game, std::shared_ptr<Gem> gem, double rate = 0);

    double rate;
    // The rule was built with rate 0 (`auto` of the level document's rules).
    bool isAuto;

    // The template can move and is neither a placeholder nor a joker.
    bool checkIsAllowed() const override;
    // Also `rate`: 0 for an automatic rule.
    orvane::Value toJSON() const override;
};

} // namespace match3
