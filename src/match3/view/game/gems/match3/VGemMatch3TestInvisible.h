// The skin of the filler gems in the other cells of a multi-cell gem: the plain view, never seen.
#pragma once

#include "match3/view/game/gems/match3/VGemMatch3Test.h"

namespace match3 {

class VGemMatch3TestInvisible : public VGemMatch3Test {
protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace match3
