// The edition's star of the score gauge: the main atlas's "objective_score_star".
#pragma once

#include "match3/view/game/objectives/scores/VObjectiveScoreStar.h"

namespace pwk {

class VObjectiveScoreStarPWK : public match3::VObjectiveScoreStar {
public:
    using VObjectiveScoreStar::VObjectiveScoreStar;

    void createDisplay() override;
};

} // namespace pwk
