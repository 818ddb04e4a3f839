// The item of gems to collect or bring down: an icon of the gem, and ghosts of the dying gems
// flying into it, each worth the gem's quantity.
#pragma once

#include "match3/view/game/objectives/VObjectiveCollect.h"

namespace match3 {

class ObjectiveGem;

class VObjectiveGem : public VObjectiveCollect {
public:
    using VObjectiveCollect::VObjectiveCollect;

    ObjectiveGem* objectiveGem = nullptr;

    using VObjectiveCollect::setup;
    void setup(const VObjectiveData& data) override;
    std::shared_ptr<rt::Animatable> playCollect(Cell& cell) override;

protected:
    void addDisplay() override;
};

} // namespace match3
