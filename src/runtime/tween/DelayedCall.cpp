/*
 * Counts time up to a delay, fires the callback, then starts the next wait or completes. One step
 * may cover several repeats, using up the seconds left over each time. A generation counter,
 * raised by reset, ends the running pass when a callback reuses the object.
 */
#include "runtime/tween/DelayedCall.h"

#include <algorithm>
#include <limits>

namespace rt {

DelayedCall::DelayedCall(std::function<void()> call, double delay) {
    reset(std::move(call), delay);
}

void DelayedCall::reset(std::function<void()> call, double delay) {
    ++generation_;
    call_ = std::move(call);
    delay_ = std::max(0.0, delay);
    currentTime_ = 0;
    repeatCount_ = initialRepeatCount_ = 1;
    done_ = false;
    clearStops();
    onStart = onUpdate = onRepeat = onComplete = nullptr;
}

DelayedCall& DelayedCall::setRepeatCount(int count) {
    repeatCount_ = initialRepeatCount_ = std::max(0, count);
    return *this;
}

bool DelayedCall::fireCall() {
    const unsigned gen = generation_;
    fire(call_);
    // After a reset or kill inside the callback, the fields below must stay as that call left
    // them.
    if (gen != generation_ || isKilled())
        return false;
    if (repeatCount_ == 0 || repeatCount_ > 1) {
        if (repeatCount_ > 1)
            --repeatCount_;
        currentTime_ = 0;
        fire(onRepeat);
    } else {
        done_ = true;
        fire(onComplete);
    }
    return gen == generation_;
}

double DelayedCall::step(double seconds) {
    if (done_)
        return seconds;
    double left = std::max(0.0, seconds);
    for (;;) {
        const double stepped = std::min(left, delay_ - currentTime_);
        currentTime_ += stepped;
        left -= stepped;
        if (delay_ - currentTime_ < kTimeEpsilon)
            currentTime_ = delay_;
        if (currentTime_ < delay_)
            return 0;
        if (!fireCall())
            return 0;
        if (done_)
            return left;
        // A zero delay fires once per step; looping on would never end for an endless call.
        if (left <= 0 || delay_ <= 0)
            return 0;
    }
}

double DelayedCall::totalTime() const {
    if (initialRepeatCount_ == 0)
        return std::numeric_limits<double>::infinity();
    return delay_ * initialRepeatCount_;
}

void DelayedCall::finish() {
    if (done_ || isKilled())
        return;
    // Leaves one call to go, so even an endless one completes instead of waiting again.
    repeatCount_ = 1;
    currentTime_ = delay_;
    fireCall();
}

void DelayedCall::rewind() {
    currentTime_ = 0;
    repeatCount_ = initialRepeatCount_;
    done_ = false;
}

} // namespace rt
