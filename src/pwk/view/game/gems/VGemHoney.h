// The creeper: the honey picture.
#pragma once

#include "pwk/view/game/gems/VGemPWK.h"

namespace pwk {

class VGemHoney : public VGemPWK {
protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
