// A clock that only moves when told to; Loop::advance drives it in tests.
#pragma once

#include "runtime/loop/Clock.h"

namespace rt {

class ManualClock : public Clock {
public:
    double nowMs() const override { return now_; }
    bool isManual() const override { return true; }
    void set(double ms) { now_ = ms; }

private:
    double now_ = 0;
};

} // namespace rt
