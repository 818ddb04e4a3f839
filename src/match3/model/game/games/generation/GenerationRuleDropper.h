// The "before" rule that drops droppables: while its goal wants more, one droppable after
// every `interval` refused calls, never more than `simultaneous` on the board at once.
#pragma once

#include "match3/model/game/Grid.h"
#include "match3/model/game/games/generation/GenerationRule.h"

#include <cstdint>

namespace match3 {

class DroppableGoal;

class GenerationRuleDropper : public GenerationRule {
public:
    static constexpr std::string_view TYPE = "drop";
    static constexpr std::int32_t DEFAULT_SIMULTANEOUS = 2;
    static constexpr std::int32_t DEFAULT_INTERVAL = 10;

    // simultaneous and interval of 0 or less take the defaults.
    GenerationRuleDropper(Game& game, std::shared_ptr<Gem> gem, std::int32_t simultaneous = 0,
                          std::int32_t interval = 0);

    // Unbound until bind(); an unbound dropper never generates.
    const DroppableGoal* objective = nullptr;
    // Refilled at every count.
    Grid::GemList droppables;
    unsigned attempts = 0;
    std::int32_t simultaneous;
    std::int32_t interval;

    // Binds to the goal when its template gem has the variant of this rule's; true when bound.
    bool bind(const DroppableGoal* goal);
    bool canGenerate() override;
    // Also `simultaneous` and `interval`.
    orvane::Value toJSON() const override;
};

} // namespace match3
