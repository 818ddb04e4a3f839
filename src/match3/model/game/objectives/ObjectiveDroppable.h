// Bring droppable items to the exit cells; counted like a gem goal when they leave there.
#pragma once

#include "match3/model/game/games/generation/DroppableGoal.h"
#include "match3/model/game/objectives/ObjectiveGem.h"

namespace match3 {

class ObjectiveDroppable : public ObjectiveGem, public DroppableGoal {
public:
    static constexpr std::string_view TYPE = "drop";

    ObjectiveDroppable(Game& game, std::shared_ptr<Gem> gem);
    static std::shared_ptr<Objective> fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json);

    // Weights the cells below each droppable along the flow, so the way down is cleared.
    void addObjectiveScores(const std::vector<Cell*>& cells, const Cell* from) override;
    bool checkIsPossible() override;

    // What the dropper reads.
    const Gem* goalGem() const override { return gem.get(); }
    unsigned goalQuantity() const override { return quantity; }
    unsigned goalCollected() const override { return collected; }

private:
    void walk(const Cell& shadow, const Gem& droppable);
};

} // namespace match3
