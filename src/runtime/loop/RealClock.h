// Monotonic wall time measured from construction.
#pragma once

#include "runtime/loop/Clock.h"

#include <chrono>

namespace rt {

class RealClock : public Clock {
public:
    RealClock();
    double nowMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

} // namespace rt
