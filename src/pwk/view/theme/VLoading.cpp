/*
 * Accumulates elapsed time into a phase whose sine sets the loading icon's rotation.
 */
#include "pwk/view/theme/VLoading.h"

#include <cmath>
#include <numbers>

namespace pwk {

void VLoading::update(double elapsed) {
    if (!loading)
        return;
    osc += 2 * std::numbers::pi * elapsed;
    loading->setRotation(0.05 * std::numbers::pi * std::sin(osc));
}

} // namespace pwk
