// What the rules engine uses of the board view's grid: the pan of the camera.
#pragma once

#include "runtime/tween/Animatable.h"

#include <memory>

namespace match3 {

class IVGrid {
public:
    virtual ~IVGrid() = default;

    // Pans so that the point (in cell units) is in the middle of the board window over `time`
    // seconds; null when there is nothing to wait for.
    virtual std::shared_ptr<rt::Animatable> centerAt(double cellX, double cellY, double time = 1) = 0;
};

} // namespace match3
