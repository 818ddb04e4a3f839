// The engine's stand-in for a booster's flight: a black bar that rises at the bottom-left while the
// prompt waits, reaches down to the target cell's centre with the middle of its top edge, and
// goes back below the screen. It does not follow the selection.
#pragma once

#include "match3/view/game/animations/boosters/VAnimationBooster.h"

namespace match3 {

class VAnimationBoosterTestKillOne : public VAnimationBooster {
public:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;

    std::shared_ptr<rt::Animatable> playPromptBegin(Cell* cell) override;
    std::shared_ptr<rt::Animatable> playPromptCancel() override;
    std::shared_ptr<rt::Animatable> playBeforeUse(Cell* cell, rt::DisplayObject* from) override;
    std::shared_ptr<rt::Animatable> playAfterUse(rt::DisplayObject* from) override;

private:
    std::shared_ptr<rt::Animatable> moveTo(double x, double y, double time);
};

} // namespace match3
