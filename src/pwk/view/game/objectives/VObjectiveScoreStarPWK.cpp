/*
 * Makes the star's display from one atlas picture, passing null without an asset controller.
 */
#include "pwk/view/game/objectives/VObjectiveScoreStarPWK.h"

#include "match3/controller/assets/CAssets.h"

namespace pwk {

void VObjectiveScoreStarPWK::createDisplay() {
    createDisplayFromTexture(cassets ? cassets->getMainTexture("objective_score_star") : nullptr);
}

} // namespace pwk
