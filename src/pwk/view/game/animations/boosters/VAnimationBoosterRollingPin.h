// The rolling pin that flattens a column; its effect starts 0.2 s before its hit ends.
#pragma once

#include "match3/view/game/animations/boosters/VAnimationBoosterSkeletal.h"

namespace pwk {

class VAnimationBoosterRollingPin : public match3::VAnimationBoosterSkeletal {
public:
    VAnimationBoosterRollingPin();

    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
