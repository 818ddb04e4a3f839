// The engine's plain hidden shape: one black cell-sized square per covered cell, any shape.
#pragma once

#include "match3/view/game/cells/VHidden.h"

namespace match3 {

class VHiddenTest : public VHidden {
public:
    using VHidden::VHidden;

    // One black cell-sized square per covered cell, placed from the reference cell's centre.
    static std::shared_ptr<rt::DisplayObject> squaresOf(const Hidden& hidden);
    // Hides the squares at once.
    std::shared_ptr<rt::Animatable> playDeath() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace match3
