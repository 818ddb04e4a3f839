// The item of hidden shapes to uncover: the theme's icon of the shape type, and a view of each
// revealed shape flying in from the board, growing more as it appears and landing 100 pixels
// across.
#pragma once

#include "match3/view/game/objectives/VObjectiveCollect.h"

namespace match3 {

class ObjectiveHidden;

class VObjectiveHidden : public VObjectiveCollect {
public:
    explicit VObjectiveHidden(CGameRun& crun);

    ObjectiveHidden* objectiveHidden = nullptr;

    using VObjectiveCollect::setup;
    void setup(const VObjectiveData& data) override;
    std::shared_ptr<rt::Animatable> playCollect(Cell& cell) override;

protected:
    void addDisplay() override;
};

} // namespace match3
