// The fork that picks one gem.
#pragma once

#include "match3/view/game/animations/boosters/VAnimationBoosterSkeletal.h"

namespace pwk {

class VAnimationBoosterFork : public match3::VAnimationBoosterSkeletal {
public:
    VAnimationBoosterFork();

    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
