// The edition's score gauge: a ring of 212 × 212 that fills from the lower left over the top to
// the lower right, leaving the bottom open, with its stars on an arc of 270 degrees; no number.
#pragma once

#include "match3/view/game/objectives/scores/VObjectiveScoreOptionalCircle.h"

namespace pwk {

class VObjectiveScoreOptionalPWK : public match3::VObjectiveScoreOptionalCircle {
public:
    explicit VObjectiveScoreOptionalPWK(match3::CGameRun& crun);

protected:
    void addProgress() override;
    std::shared_ptr<match3::VObjectiveScoreStar> createStar() override;
};

} // namespace pwk
