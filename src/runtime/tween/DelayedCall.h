// Calls a function after a delay, optionally repeating.
#pragma once

#include "runtime/tween/Animatable.h"

#include <functional>

namespace rt {

class DelayedCall : public Animatable {
public:
    DelayedCall(std::function<void()> call, double delay);
    void reset(std::function<void()> call, double delay);

    // 1 calls once, 0 repeats forever.
    DelayedCall& setRepeatCount(int count);
    double delay() const { return delay_; }
    double currentTime() const { return currentTime_; }

    bool isComplete() const override { return done_; }
    double totalTime() const override;
    void finish() override;
    void rewind() override;
    // Also true while the delay is still being waited out, paused or not.
    bool isRunning() const override { return !done_ && !isKilled(); }

protected:
    double step(double seconds) override;

private:
    bool fireCall();

    std::function<void()> call_;
    double delay_ = 0;
    double currentTime_ = 0;
    // Calls still to go, the next one included; it stays 0 when endless. initialRepeatCount_ keeps
    // the full count for rewind and totalTime.
    int repeatCount_ = 1;
    int initialRepeatCount_ = 1;
    bool done_ = false;
    // Raised by each reset, so that fireCall notices when a callback has reused the object.
    unsigned generation_ = 0;
};

} // namespace rt
