// Anything the juggler advances: tweens, delayed calls, timelines. Event callbacks are plain
// closures (their arguments bound in); the tween utilities chain them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace rt {

class Juggler;

class Animatable : public std::enable_shared_from_this<Animatable> {
public:
    virtual ~Animatable() = default;

    // Advances by the given seconds; returns the part of them left over after completion. A
    // paused animatable holds where it is (nothing left over); a killed one hands all of it back.
    double advance(double seconds) {
        if (killed_)
            return seconds;
        if (paused_)
            return 0;
        return step(seconds);
    }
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

    // Stops for good where it stands; completion never fires and its juggler drops it.
    void kill() { killed_ = true; }
    bool isKilled() const { return killed_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Plays again from the start (after its delay only when asked), resumed, not killed, and
    // back in the juggler it was last added to if that one dropped it.
    virtual void restart(bool includeDelay = false);

    // What the animatable acts on, for lookups by target; may be null.
    const void* target() const { return target_; }
    void setTarget(const void* target) { target_ = target; }
    // Appends this animatable, and those it holds, when they act on the target.
    virtual void collect(const void* target, std::vector<std::shared_ptr<Animatable>>& out) {
        if (target && target_ == target)
            out.push_back(shared_from_this());
    }

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onRepeat;
    std::function<void()> onComplete;

protected:
    // Frame lengths add up with rounding; an end this close counts as reached.
    static constexpr double kTimeEpsilon = 1e-9;

    // The work of advance, on an animatable that is neither paused nor killed.
    virtual double step(double seconds) = 0;

    // Calls a callback through a copy, since it may replace itself while running.
    static void fire(const std::function<void()>& fn) {
        if (fn) {
            auto copy = fn;
            copy();
        }
    }

    // Puts the animatable back into its last juggler when that one still exists and lost it.
    void rejoin();
    // Takes it out of its juggler for good (a timeline adopting it).
    void leaveJuggler();
    // Neither killed nor paused any more.
    void clearStops() { killed_ = paused_ = false; }

    const void* target_ = nullptr;

private:
    friend class Juggler;
    friend class Timeline;

    bool killed_ = false;
    bool paused_ = false;
    std::weak_ptr<Juggler*> home_;
};

} // namespace rt
