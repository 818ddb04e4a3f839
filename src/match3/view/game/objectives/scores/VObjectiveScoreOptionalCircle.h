// The score progress as a ring: the stars stand around the ring's centre at the angles of their
// thresholds, from starAngleStart over starAngleSpan.
#pragma once

#include "match3/view/game/objectives/scores/VObjectiveScoreOptional.h"

#include <numbers>

namespace match3 {

class VObjectiveScoreOptionalCircle : public VObjectiveScoreOptional {
public:
    using VObjectiveScoreOptional::VObjectiveScoreOptional;

    unsigned starRadius = 40;
    // Radians from the right-hand direction, clockwise on screen.
    double starAngleStart = -std::numbers::pi / 2;
    double starAngleSpan = 2 * std::numbers::pi;

protected:
    void addProgress() override;
    void positionStars() override;
};

} // namespace match3
