/*
 * Places the indicator by integer shifts, which round down: 1025 × 770 gives (512, 192).
 */
#include "orvane/minigames/view/VMiniGameNetworkDisplay.h"

namespace orvane {

void VMiniGameNetworkDisplay::position(unsigned width, unsigned height) {
    setPosition(width >> 1, height >> 2);
}

} // namespace orvane
