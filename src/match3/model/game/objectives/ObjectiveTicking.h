// Fails the level when a ticking gem in view has counted down to zero.
#pragma once

#include "match3/model/game/objectives/Objective.h"

namespace match3 {

class CLevelBuilder;

class ObjectiveTicking : public Objective {
public:
    static constexpr std::string_view TYPE = "ticking";

    explicit ObjectiveTicking(Game& game);
    static std::shared_ptr<Objective> fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json);
    // Adds one when a gem of the board ticks, whatever objectives are there already.
    static void addIfNeeded(Game& game);

    void check() override;
    // Back to none (the defuse).
    void extend() { state = STATE_NONE; }
    void addObjectiveScores(const std::vector<Cell*>& cells, const Cell* from) override;
    bool checkIsPossible() override { return true; }
};

} // namespace match3
