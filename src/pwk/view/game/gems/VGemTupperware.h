// A wrapper broken by matching its inner colour: the "tupperware" skeleton posed on "idle_" +
// colour over the inner gem; a hit that leaves lives pulses.
#pragma once

#include "pwk/view/game/gems/VGemWrapperPWK.h"

namespace pwk {

class VGemTupperware : public VGemWrapperPWK {
public:
    VGemTupperware() : VGemWrapperPWK("tupperware") {}

    // "red" for the blocking variant, else "green".
    std::string getColor() const override;
    std::string getIdleName() const override { return "idle_" + getColor(); }
};

} // namespace pwk
