/*
 * Replaces the bar with a ring and places the stars by angle, while the score, the star count and
 * the fill tween stay with the base class. The base calls both overrides during its setup, the
 * ring first, since the star positions are measured from it.
 */
#include "match3/view/game/objectives/scores/VObjectiveScoreOptionalCircle.h"

#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/view/game/objectives/scores/VObjectiveScoreStar.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/controls/ProgressCircle.h"

#include <cmath>

namespace match3 {

void VObjectiveScoreOptionalCircle::addProgress() {
    progress = theme ? std::static_pointer_cast<orvane::Progress>(theme->createProgressCircle())
                     : std::make_shared<orvane::ProgressCircle>();
    if (!theme)
        progress->resize(80, 80);
    progress->setProgress(fraction(score));
    addChild(progress);
}

void VObjectiveScoreOptionalCircle::positionStars() {
    if (!game || !progress || !objectiveScore)
        return;
    const double cx = progress->x() + std::floor(progress->w() / 2);
    const double cy = progress->y() + std::floor(progress->h() / 2);
    for (std::size_t i = 0; i < vstars.size(); ++i) {
        // With the default angles a fraction of 0.5 gives pi / 2, which is straight below the
        // centre as y grows downwards; 0 and 1 both land at the top.
        const double a = starAngleStart + starAngleSpan * fraction(objectiveScore->scores[i]);
        vstars[i]->display->setPosition(cx + starRadius * std::cos(a), cy + starRadius * std::sin(a));
    }
}

} // namespace match3
