// The edition's cell selector: the booster pack's looping "crosshair" skeleton, whose loop tells
// one cell ("target_mono"), a column ("target_vertical") or a row ("target_horizontal"). The loop
// changes only when a show brings a new mode; a mode above 2 keeps the loop that plays.
#pragma once

#include "match3/view/game/cells/VCellSelector.h"

namespace orvane {
class SkeletalAnimation;
}

namespace pwk {

class VCellSelectorPWK : public match3::VCellSelector {
public:
    using VCellSelector::VCellSelector;
    ~VCellSelectorPWK() override;

    std::shared_ptr<orvane::SkeletalAnimation> skeleton;
    unsigned skeletonMode = 0;

    std::shared_ptr<rt::Animatable> playShow() override;
    void dispose() override;

protected:
    // None without the skeleton.
    std::shared_ptr<rt::DisplayObject> createIcon() override;
};

} // namespace pwk
