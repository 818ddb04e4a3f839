/*
 * Sets up a circular score gauge: the constructor fixes where the stars lie, addProgress builds
 * the ring, and createStar supplies the star view, its display already made.
 */
#include "pwk/view/game/objectives/VObjectiveScoreOptionalPWK.h"

#include "match3/controller/assets/CAssets.h"
#include "orvane/scene/controls/ProgressCircle.h"
#include "orvane/scene/display/Image.h"
#include "pwk/view/game/objectives/VObjectiveScoreStarPWK.h"

#include <numbers>

namespace pwk {

VObjectiveScoreOptionalPWK::VObjectiveScoreOptionalPWK(match3::CGameRun& crun) : VObjectiveScoreOptionalCircle(crun) {
    starRadius = 85;
    // The stars run from -225 to 45 degrees. The ring in addProgress runs from -234 to 54, so it
    // reaches 9 degrees past the outer stars at both ends.
    starAngleStart = -1.25 * std::numbers::pi;
    starAngleSpan = 1.5 * std::numbers::pi;
}

void VObjectiveScoreOptionalPWK::addProgress() {
    auto ring = std::make_shared<orvane::ProgressCircle>();
    ring->angleStart = -1.3 * std::numbers::pi;
    ring->angleSpan = 1.6 * std::numbers::pi;
    const auto background = cassets ? cassets->getMainTexture("objective_score_bg") : nullptr;
    // Without the main atlas the ring stays empty rather than drawing a stand-in.
    if (background)
        ring->addBackground(std::make_shared<orvane::Image>(background));
    if (const auto bar = cassets ? cassets->getMainTexture("objective_score_bar") : nullptr)
        ring->addCircle(bar);
    ring->resize(212, 212);
    progress = ring;
    // The ring takes the score already held, so a gauge built part-way through does not start
    // empty.
    progress->setProgress(fraction(score));
    addChild(progress);
}

std::shared_ptr<match3::VObjectiveScoreStar> VObjectiveScoreOptionalPWK::createStar() {
    auto star = std::make_shared<VObjectiveScoreStarPWK>(*crun);
    star->createDisplay();
    return star;
}

} // namespace pwk
