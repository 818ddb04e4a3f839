// The item of layers to clear or to spread: a view of the objective's layer as its icon, and a
// new view of the cell's layer flying in from the cell's tile for each one counted.
#pragma once

#include "match3/view/game/objectives/VObjectiveCollect.h"

namespace match3 {

class ObjectiveLayer;
class VLayer;

class VObjectiveLayer : public VObjectiveCollect {
public:
    using VObjectiveCollect::VObjectiveCollect;

    ObjectiveLayer* objectiveLayer = nullptr;
    std::shared_ptr<VLayer> vlayer;

    using VObjectiveCollect::setup;
    void setup(const VObjectiveData& data) override;
    std::shared_ptr<rt::Animatable> playCollect(Cell& cell) override;

protected:
    void addDisplay() override;
};

} // namespace match3
