// The network-error indicator: never touchable; positioned at half the width and a quarter of the
// height of the size it is given (the host centres its pivot).
#pragma once

#include "orvane/scene/containers/Container.h"

namespace orvane {

class VMiniGameNetworkDisplay : public Container {
public:
    VMiniGameNetworkDisplay() { setTouchable(false); }

    // Puts it at (width >> 1, height >> 2).
    void position(unsigned width, unsigned height);
};

} // namespace orvane
