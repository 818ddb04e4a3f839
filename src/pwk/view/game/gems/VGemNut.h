// The power blocker: the acorn picture.
#pragma once

#include "pwk/view/game/gems/VGemPWK.h"

namespace pwk {

class VGemNut : public VGemPWK {
protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
