// A box that never breaks: one picture; a hit only pulses it.
#pragma once

#include "pwk/view/game/gems/VGemPWK.h"

namespace pwk {

class VGemBoxInvincible : public VGemPWK {
protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
