// An ordered set of generation rules, asked rule by rule: the first rule that can generate
// is drawn. The game's "before" set is one.
#pragma once

#include "match3/model/game/Grid.h"

#include <memory>
#include <string_view>
#include <vector>

namespace rt {
class Random;
}

namespace match3 {

class GenerationRule;

class GenerationRuleSet {
public:
    virtual ~GenerationRuleSet() = default;

    // Draws counted by the weighted set.
    unsigned total = 0;
    std::vector<std::shared_ptr<GenerationRule>> rules;

    virtual void add(std::shared_ptr<GenerationRule> rule);
    void remove(const GenerationRule& rule);
    // The first rule, in the order added, whose canGenerate() is true; none when no rule is.
    virtual GenerationRule* next(rt::Random& random);
    // A rule whose template gem's kind is of the class (or a subclass) and has that match.
    bool hasRuleLike(Grid::TypeTest isOfClass, std::string_view match) const;
    virtual void print() const {}
};

} // namespace match3
