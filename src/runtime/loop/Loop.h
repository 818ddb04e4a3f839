// The one thread: timers, the next-tick queue and 60 Hz frames, read from an injectable clock.
// Nothing thrown by a timer, tick or frame escapes: it goes to the uncaught-error handler.
#pragma once

#include "runtime/loop/Clock.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt {

class Juggler;

using TimerId = std::uint64_t;
using FrameHandlerId = std::uint64_t;

class Loop {
public:
    explicit Loop(std::shared_ptr<Clock> clock);
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // The loop of this thread: the one set by setCurrent, else a process-wide real-time loop.
    static Loop& current();
    static void setCurrent(Loop* loop);

    double now() const { return clock_->nowMs(); }
    Clock& clock() { return *clock_; }

    // One-shot and repeating timers; 0 ms runs after the current event.
    TimerId setTimeout(double ms, std::function<void()> fn);
    TimerId setInterval(double ms, std::function<void()> fn);
    void clearTimer(TimerId id);
    bool hasTimer(TimerId id) const { return timers_.count(id) != 0; }
    std::size_t timerCount() const { return timers_.size(); }

    // Queued callbacks run in order from one zero-delay timer, never inside this call.
    void nextTick(std::function<void()> fn);

    // Called once per frame with the frame's length in seconds, after the juggler advanced.
    FrameHandlerId addFrameHandler(std::function<void(double)> fn);
    void removeFrameHandler(FrameHandlerId id);
    void setFrameRate(double hz);
    double frameRate() const { return frameRate_; }
    std::uint64_t frameCount() const { return frameCount_; }

    // The animation clock advanced by every frame.
    Juggler& juggler() { return *juggler_; }

    // Where errors thrown by callbacks go; the default prints them to standard error.
    void setUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler);
    void reportUncaught(std::exception_ptr error);

    // Manual clock only: moves time forward by ms, firing due timers and frames in time order.
    void advance(double ms);

    // Real clock: fires what is due and runs a frame when its time has come. Returns the
    // milliseconds until the next timer or frame.
    double runDue();
    // Runs until quit(), sleeping between events.
    void run();
    void quit() { quit_ = true; }
    // Lets the platform wait for its own events instead of sleeping (SDL's event wait).
    void setWaiter(std::function<void(double ms)> waiter) { waiter_ = std::move(waiter); }

    // Runs one frame of the given length now (platforms that drive frames themselves).
    void frame(double seconds);

    // The one T of this loop, made from it on first use and destroyed before the loop's own state:
    // for shared clients that static functions reach through the current loop.
    template <class T> T& attached();

private:
    struct Timer {
        std::function<void()> fn;
        double interval = -1; // < 0: one-shot
        std::uint64_t order = 0;
    };
    struct Due {
        double at;
        std::uint64_t order;
        TimerId id;
        bool operator>(const Due& o) const { return at != o.at ? at > o.at : order > o.order; }
    };

    TimerId schedule(double ms, std::function<void()> fn, double interval);
    double nextTimerDue();
    double frameTime(std::uint64_t index) const;
    void fireNextTimer();
    void flushTicks();
    template <class F> void guarded(F&& f);

    std::shared_ptr<Clock> clock_;
    std::unordered_map<TimerId, Timer> timers_;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> due_;
    TimerId nextId_ = 1;
    std::uint64_t nextOrder_ = 1;

    std::vector<std::function<void()>> ticks_;
    std::vector<std::function<void()>> ticksRunning_;
    TimerId tickTimer_ = 0;

    struct FrameHandler {
        FrameHandlerId id;
        std::function<void(double)> fn;
    };
    std::vector<FrameHandler> frameHandlers_;
    FrameHandlerId nextFrameId_ = 1;
    bool framesDirty_ = false;
    double frameRate_ = 60;
    double frameStart_ = 0;
    std::uint64_t frameIndex_ = 0;
    std::uint64_t frameCount_ = 0;
    double lastFrameAt_ = 0;

    // Held apart so that units using the loop need not see the tween system.
    std::unique_ptr<Juggler> juggler_;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> attachments_;
    std::function<void(std::exception_ptr)> uncaught_;
    std::function<void(double)> waiter_;
    bool quit_ = false;
};

template <class T> T& Loop::attached() {
    static const char key = 0;
    for (const auto& [k, object] : attachments_) {
        if (k == &key)
            return *static_cast<T*>(object.get());
    }
    auto object = std::make_shared<T>(*this);
    T& ref = *object;
    attachments_.emplace_back(&key, std::move(object));
    return ref;
}

} // namespace rt
