// Where the one thread reads time: the real clock in the game, a manual clock in tests.
#pragma once

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started.
    virtual double nowMs() const = 0;
    virtual bool isManual() const { return false; }
};

} // namespace rt
