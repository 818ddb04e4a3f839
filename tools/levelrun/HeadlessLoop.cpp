#include "levelrun/HeadlessLoop.h"

#include "runtime/loop/ManualClock.h"

namespace levelrun {

namespace {

std::string errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error of unknown type";
    }
}

} // namespace

HeadlessLoop::HeadlessLoop(double frameSeconds)
    : clock_(std::make_shared<rt::ManualClock>()), loop_(clock_), previous_(&rt::Loop::current()),
      frameRate_(1.0 / frameSeconds) {
    rt::Loop::setCurrent(&loop_);
    // At time 0, so frame n falls at n * 1000 / rate exactly as the loop computes it.
    loop_.setFrameRate(frameRate_);
    loop_.setUncaughtErrorHandler([this](std::exception_ptr error) { errors_.push_back(errorText(error)); });
}

HeadlessLoop::~HeadlessLoop() {
    rt::Loop::setCurrent(previous_ == &loop_ ? nullptr : previous_);
}

void HeadlessLoop::flush() {
    loop_.advance(0);
}

void HeadlessLoop::step() {
    // The time of the next frame, computed as the loop computes it. Both times are within a
    // factor of two of each other, so now + (target - now) lands on target exactly and each
    // step plays one frame, never none or two.
    const double target = static_cast<double>(loop_.frameCount() + 1) * 1000.0 / frameRate_;
    loop_.advance(target - loop_.now());
}

} // namespace levelrun
