// The edition's loading modal: its icon rocks 0.05π either way of upright, one swing a second,
// in place of the shell's turning spinner.
#pragma once

#include "orvane/minigames/view/VMiniGameLoading.h"

namespace pwk {

class VLoading : public orvane::VMiniGameLoading {
public:
    double osc = 0;

    // Run by the frame listener; public so that a clock can drive it.
    void update(double elapsed) override;
};

} // namespace pwk
