// One rule of gem generation: a template gem and the way the rule is chosen. Its mode says
// which of the game's three rule sets it belongs to.
#pragma once

#include "orvane/utils/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace match3 {

class Game;
class Gem;

class GenerationRule {
public:
    static constexpr std::string_view MODE_BEFORE = "before";
    static constexpr std::string_view MODE_BASE = "";
    static constexpr std::string_view MODE_AFTER = "after";

    GenerationRule(std::string type, Game& game, std::shared_ptr<Gem> gem);
    virtual ~GenerationRule();
    GenerationRule(const GenerationRule&) = delete;
    GenerationRule& operator=(const GenerationRule&) = delete;

    Game* game;
    // Built from the rule's `gem` entry, which it keeps as its generationData; none for the filler.
    std::shared_ptr<Gem> gem;
    std::string type;
    // Draws of this rule by a weighted set.
    unsigned uses = 0;

    virtual bool checkIsAllowed() const { return true; }
    bool isBefore() const { return mode == MODE_BEFORE; }
    bool isAfter() const { return mode == MODE_AFTER; }
    // Asked by the "before" set.
    virtual bool canGenerate() { return false; }
    // {type, gem}: the template as its kind writes it.
    virtual orvane::Value toJSON() const;
    virtual std::string toString() const;

protected:
    std::string mode;
};

} // namespace match3
