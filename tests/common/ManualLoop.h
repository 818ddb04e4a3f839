// Test fixture helper: a loop on a manual clock, made current for the test's lifetime.
#pragma once

#include "runtime/loop/Loop.h"
#include "runtime/loop/ManualClock.h"

#include <memory>

namespace testing_support {

class ManualLoop {
public:
    ManualLoop() : clock_(std::make_shared<rt::ManualClock>()), loop_(clock_) {
        previous_ = &rt::Loop::current();
        rt::Loop::setCurrent(&loop_);
    }
    ~ManualLoop() { rt::Loop::setCurrent(previous_ == &loop_ ? nullptr : previous_); }
    ManualLoop(const ManualLoop&) = delete;
    ManualLoop& operator=(const ManualLoop&) = delete;

    rt::Loop& loop() { return loop_; }
    double now() const { return clock_->nowMs(); }
    // Runs due timers and 60 Hz frames up to now + ms, flushing zero-delay work on the way.
    void advance(double ms) { loop_.advance(ms); }
    // Runs everything that is due now (zero-delay timers and the next-tick queue).
    void flush() { loop_.advance(0); }

private:
    std::shared_ptr<rt::ManualClock> clock_;
    rt::Loop loop_;
    rt::Loop* previous_ = nullptr;
};

} // namespace testing_support
