// Spread a layer of a colour over the board; every layer laid counts, also past the goal.
#pragma once

#include "match3/model/game/objectives/ObjectiveLayer.h"

namespace match3 {

class ObjectiveLayerSpread : public ObjectiveLayer {
public:
    static constexpr std::string_view TYPE = "layerSpread";

    ObjectiveLayerSpread(Game& game, std::shared_ptr<Layer> layer);
    static std::shared_ptr<Objective> fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json);

    bool onAddLayer(Cell& cell) override;
    void addObjectiveScores(const std::vector<Cell*>& cells, const Cell* from) override;
    bool checkIsPossible() override;
};

} // namespace match3
