/*
 * Gives fractional milliseconds since construction, unaffected by changes to the system's time of
 * day.
 */
#include "runtime/loop/RealClock.h"

namespace rt {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

} // namespace rt
