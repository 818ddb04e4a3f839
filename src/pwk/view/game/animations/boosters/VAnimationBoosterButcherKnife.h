// The butcher knife that cuts a row; its effect starts 0.7 s before its hit ends.
#pragma once

#include "match3/view/game/animations/boosters/VAnimationBoosterSkeletal.h"

namespace pwk {

class VAnimationBoosterButcherKnife : public match3::VAnimationBoosterSkeletal {
public:
    VAnimationBoosterButcherKnife();

    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
