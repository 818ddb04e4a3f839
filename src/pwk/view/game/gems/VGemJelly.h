// A wrapper broken by matches next to it: the "jelly" skeleton over the inner gem, posed by
// colour, lives and, at its last life, whether it holds the collectible of its colour; each hit
// peels a layer.
#pragma once

#include "pwk/view/game/gems/VGemWrapperPWK.h"

namespace pwk {

class VGemJelly : public VGemWrapperPWK {
public:
    VGemJelly() : VGemWrapperPWK("jelly") {}

    // "red" for the blocking variant, else "green".
    std::string getColor() const override;
    // "_pickup" when it holds the collectible of its colour, else empty.
    std::string pickUp() const;
    // "idle_" + colour + "_" + lives, and pickUp at one life.
    std::string getIdleName() const override;

    std::shared_ptr<rt::Animatable> playSurvive() override;
};

} // namespace pwk
