// The plain skin of a gem over several cells: the square stretched over the whole block from the
// block's top-left cell. Its death lets the filler gems of its other cells go when it ends.
#pragma once

#include "match3/view/game/gems/match3/VGemMatch3TestSquare.h"

namespace match3 {

class VGemMatch3TestMultiCell : public VGemMatch3TestSquare {
public:
    std::shared_ptr<rt::Animatable> playDie() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace match3
