// A loop on a manual clock, current while it lives, that plays frames of a fixed length one at a
// time: a level settles in microseconds and every run of the same frames is the same.
#pragma once

#include "runtime/loop/Loop.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class ManualClock;
}

namespace levelrun {

class HeadlessLoop {
public:
    // Frames of `frameSeconds` each; the loop of the thread until destroyed.
    explicit HeadlessLoop(double frameSeconds);
    ~HeadlessLoop();
    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    rt::Loop& loop() { return loop_; }
    // Frames played so far.
    std::uint64_t frame() const { return loop_.frameCount(); }
    // Runs what is due now (zero-delay timers and promise callbacks), without a frame.
    void flush();
    // Moves the clock to the next frame's time: due timers, then exactly one frame.
    void step();
    // Texts of the errors that escaped a frame, a timer or a callback, in order.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::shared_ptr<rt::ManualClock> clock_;
    rt::Loop loop_;
    rt::Loop* previous_;
    double frameRate_;
    std::vector<std::string> errors_;
};

} // namespace levelrun
