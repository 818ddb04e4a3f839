// Anything the juggler advances: tweens, delayed calls, timelines. Event callbacks are plain
// closures (their arguments bound in); the tween utilities chain them.
#pragma once

#include <functional>
#include <memory>

namespace rt {

class Animatable : public std::enable_shared_from_this<Animatable> {
public:
    virtual ~Animatable() = default;

    // Advances by the given seconds; returns the part of them left over after completion.
    virtual double advance(double seconds) = 0;
    void advanceTime(double seconds) { advance(seconds); }

    virtual bool isComplete() const = 0;
    // Seconds from start to completion (infinite for endless repeats).
    virtual double totalTime() const = 0;
    // Jumps to the end: properties take their end values and completion fires.
    virtual void finish() = 0;
    // Back to the start, so the animatable can be played again.
    virtual void rewind() = 0;
    // True once started and until completion.
    virtual bool isRunning() const = 0;

    // What the animatable acts on, for lookups by target; may be null.
    const void* target() const { return target_; }
    void setTarget(const void* target) { target_ = target; }

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onRepeat;
    std::function<void()> onComplete;

protected:
    // Frame lengths add up with rounding; an end this close counts as reached.
    static constexpr double kTimeEpsilon = 1e-9;

    // Calls a callback through a copy, since it may replace itself while running.
    static void fire(const std::function<void()>& fn) {
        if (fn) {
            auto copy = fn;
            copy();
        }
    }

    const void* target_ = nullptr;
};

} // namespace rt
