// The chest, shown as a gift: breaking opens it in the foreground, "open" then "end".
#pragma once

#include "pwk/view/game/gems/VGemPWKSkeletal.h"

namespace pwk {

class VGemChest : public VGemPWKSkeletal {
public:
    std::shared_ptr<rt::Animatable> playDie() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
