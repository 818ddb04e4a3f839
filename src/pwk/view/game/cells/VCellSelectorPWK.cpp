/*
 * Shows a looping crosshair as the selector's icon and picks its loop from the mode at each show.
 * The last mode seen is remembered, so showing the same mode again does not restart the loop.
 */
#include "pwk/view/game/cells/VCellSelectorPWK.h"

#include "match3/controller/assets/CAssets.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"

namespace pwk {

namespace {

const char* loopOf(unsigned mode) {
    switch (mode) {
    case 0:
        return "target_mono";
    case 1:
        return "target_vertical";
    case 2:
        return "target_horizontal";
    default:
        return nullptr;
    }
}

} // namespace

VCellSelectorPWK::~VCellSelectorPWK() {
    if (skeleton)
        skeleton->setEnabled(false);
}

std::shared_ptr<rt::DisplayObject> VCellSelectorPWK::createIcon() {
    auto data = cassets ? cassets->getBoosterSkeletal("crosshair") : nullptr;
    // Without the asset table or the crosshair data, skeleton stays null, which the other methods
    // check for.
    if (!data)
        return nullptr;
    auto asset = std::make_shared<orvane::SkeletalAsset>(std::string(), std::move(data), std::nullopt);
    skeleton = std::make_shared<orvane::SkeletalAnimation>(asset, nullptr);
    skeleton->setEnabled(true);
    skeleton->play("target_mono", true);
    // Matches the loop just started, so a first show in mode 0 leaves it running.
    skeletonMode = 0;
    return skeleton;
}

std::shared_ptr<rt::Animatable> VCellSelectorPWK::playShow() {
    if (mode != skeletonMode && skeleton)
        if (const char* loop = loopOf(mode))
            skeleton->play(loop, true);
    // Stored even for a mode without a loop: after modes 1, 3, 1 the vertical loop is started
    // afresh.
    skeletonMode = mode;
    return VCellSelector::playShow();
}

void VCellSelectorPWK::dispose() {
    if (skeleton)
        skeleton->setEnabled(false);
    VCellSelector::dispose();
}

} // namespace pwk
