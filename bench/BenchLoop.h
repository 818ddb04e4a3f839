// A loop on a manual clock, current while it lives: flush() runs what is due now.
#pragma once

#include "runtime/loop/Loop.h"
#include "runtime/loop/ManualClock.h"

#include <memory>

class BenchLoop {
public:
    BenchLoop() : loop_(std::make_shared<rt::ManualClock>()) { rt::Loop::setCurrent(&loop_); }
    ~BenchLoop() { rt::Loop::setCurrent(nullptr); }
    BenchLoop(const BenchLoop&) = delete;
    BenchLoop& operator=(const BenchLoop&) = delete;
    rt::Loop& loop() { return loop_; }
    void flush() { loop_.advance(0); }

private:
    rt::Loop loop_;
};
