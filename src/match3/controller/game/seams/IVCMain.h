// What the rules engine's callers use of the app's main view-controller: leaving the board.
#pragma once

#include "orvane/promise/Promise.h"

namespace match3 {

class IVCMain {
public:
    virtual ~IVCMain() = default;

    // Removes and disposes the run's board view (which stops its frame hook).
    virtual orvane::Promise<void> hideGame() = 0;
};

} // namespace match3
