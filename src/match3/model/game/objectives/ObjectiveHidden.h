// Uncover the hidden shapes of a type; each shape counts once, when the layer that revealed it dies.
#pragma once

#include "match3/model/game/objectives/ObjectiveCollect.h"

#include <set>

namespace match3 {

class CLevelBuilder;
class Hidden;

class ObjectiveHidden : public ObjectiveCollect {
public:
    static constexpr std::string_view TYPE = "hidden";

    ObjectiveHidden(Game& game, std::string hiddenType);
    static std::shared_ptr<Objective> fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json);

    std::string hiddenType;
    // Only looked up, never walked.
    std::set<const Hidden*> hiddenCollected;

    // Shapes of hiddenType not yet revealed: a revealed shape is done.
    unsigned getRemaining() const override;
    bool onDeathLayer(Cell& cell) override;
    void addObjectiveScores(const std::vector<Cell*>& cells, const Cell* from) override;
    bool checkIsPossible() override;
    std::string toString() const override;
    orvane::Value toJSON() const override;
};

} // namespace match3
