// Clear the layers of a colour from the board.
#pragma once

#include "match3/model/game/objectives/ObjectiveLayer.h"

namespace match3 {

class ObjectiveLayerCollect : public ObjectiveLayer {
public:
    static constexpr std::string_view TYPE = "layer";

    ObjectiveLayerCollect(Game& game, std::shared_ptr<Layer> layer);
    static std::shared_ptr<Objective> fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json);

    // Cells whose layer of the goal's colour is still alive: a dead layer is done.
    unsigned getRemaining() const override;
    bool onDeathLayer(Cell& cell) override;
    void addObjectiveScores(const std::vector<Cell*>& cells, const Cell* from) override;
    bool checkIsPossible() override;
};

} // namespace match3
