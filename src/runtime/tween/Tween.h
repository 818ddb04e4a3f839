// A tween of numeric properties over a duration with an ease, a delay and repeats.
// Start values are read when the delay has passed.
#pragma once

#include "runtime/tween/Animatable.h"
#include "runtime/tween/Ease.h"

#include <functional>
#include <vector>

namespace rt {

class Tween : public Animatable {
public:
    Tween(const void* target, double time, EaseFn ease = ease::linear);

    // Reuses the tween for a new animation: properties, callbacks and settings are cleared.
    void reset(const void* target, double time, EaseFn ease = ease::linear);

    Tween& animate(std::function<double()> get, std::function<void(double)> set, double to);
    Tween& animate(double& ref, double to);
    Tween& animate(float& ref, double to);
    // Starts from the given value instead of the current one.
    Tween& animateFromTo(std::function<void(double)> set, double from, double to);

    Tween& setDelay(double seconds);
    // 1 plays once, 0 repeats forever.
    Tween& setRepeatCount(int count);
    Tween& setRepeatDelay(double seconds);
    Tween& setReverse(bool reverse);
    Tween& setEase(EaseFn ease);

    double time() const { return time_; }
    double delay() const { return delay_; }
    double currentTime() const { return currentTime_; }
    int repeatCount() const { return repeatCount_; }
    // Linear and eased progress of the current cycle, 0 to 1.
    double ratio() const;
    double progress() const;
    // Moves to a point of the current cycle (0 to 1) and applies it, firing update, and
    // completion when it reaches 1.
    void setProgress(double ratio);

    double advance(double seconds) override;
    bool isComplete() const override;
    double totalTime() const override;
    void finish() override;
    void rewind() override;
    bool isRunning() const override { return started_ && !isComplete(); }

private:
    struct Property {
        std::function<double()> get;
        std::function<void(double)> set;
        double from = 0;
        double to = 0;
        bool fixedFrom = false;
    };

    void begin();
    void apply();
    // Handles the end of a cycle; returns false when the tween was reused from a callback.
    bool endCycle();

    std::vector<Property> props_;
    EaseFn ease_ = ease::linear;
    double time_ = 0;
    double delay_ = 0;
    double repeatDelay_ = 0;
    double currentTime_ = 0; // negative while the delay runs
    int repeatCount_ = 1;
    int initialRepeatCount_ = 1;
    bool reverse_ = false;
    bool reversed_ = false;
    bool started_ = false;
    bool done_ = false;
    unsigned generation_ = 0;
};

} // namespace rt
