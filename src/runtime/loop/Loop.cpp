/*
 * Runs timers, queued ticks and frames on one thread. A timer is kept twice: a map owns its
 * callback and a heap sorts its due times, and a heap entry counts only while its order number
 * matches the map's. advance steps a manual clock from event to event, while runDue fires what the
 * clock has already passed. Frame times come from a start time and an index, not a running sum, so
 * rounding errors do not build up.
 */
#include "runtime/loop/Loop.h"

#include "runtime/loop/ManualClock.h"
#include "runtime/loop/RealClock.h"
#include "runtime/tween/Juggler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <thread>

namespace rt {

namespace {
thread_local Loop* currentLoop = nullptr;

void printUncaught(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "uncaught error: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "uncaught error of unknown type\n";
    }
}
} // namespace

Loop::Loop(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)), juggler_(std::make_unique<Juggler>()), uncaught_(printUncaught) {
    if (!clock_)
        throw std::logic_error("Loop: a clock is required");
    frameStart_ = clock_->nowMs();
    lastFrameAt_ = frameStart_;
}

Loop::~Loop() {
    // Newest first; each may still use the timers while it goes.
    while (!attachments_.empty()) {
        // Taken off the list before it is destroyed, so a destructor that calls attached() walks a
        // valid list without the dying object.
        auto last = std::move(attachments_.back());
        attachments_.pop_back();
        last.second.reset();
    }
    if (currentLoop == this)
        currentLoop = nullptr;
}

Loop& Loop::current() {
    if (currentLoop)
        return *currentLoop;
    static Loop realLoop(std::make_shared<RealClock>());
    return realLoop;
}

void Loop::setCurrent(Loop* loop) {
    currentLoop = loop;
}

template <class F> void Loop::guarded(F&& f) {
    try {
        f();
    } catch (...) {
        reportUncaught(std::current_exception());
    }
}

void Loop::setUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler) {
    // An empty handler restores the default, so uncaught_ can be called without a check.
    uncaught_ = handler ? std::move(handler) : std::function<void(std::exception_ptr)>(printUncaught);
}

void Loop::reportUncaught(std::exception_ptr error) {
    try {
        uncaught_(error);
    } catch (...) {
        printUncaught(std::current_exception());
    }
}

TimerId Loop::schedule(double ms, std::function<void()> fn, double interval) {
    if (!(ms >= 0))
        ms = 0; // negative and NaN delays mean "as soon as possible"
    TimerId id = nextId_++;
    std::uint64_t order = nextOrder_++;
    timers_.emplace(id, Timer{std::move(fn), interval, order});
    // The order number breaks ties: two timers due at the same time run in the order they were
    // scheduled.
    due_.push(Due{now() + ms, order, id});
    return id;
}

TimerId Loop::setTimeout(double ms, std::function<void()> fn) {
    return schedule(ms, std::move(fn), -1);
}

TimerId Loop::setInterval(double ms, std::function<void()> fn) {
    // A repeating timer waits at least 1 ms between runs, so a 0 ms interval cannot starve the loop.
    return schedule(ms, std::move(fn), ms >= 1 ? ms : 1.0);
}

void Loop::clearTimer(TimerId id) {
    // The heap entry stays behind until nextTimerDue finds it on top without a match. An unknown
    // or finished id is ignored.
    timers_.erase(id);
}

// Leaves a live entry on top of the heap, which fireNextTimer then takes without checking again.
// Infinity means no timers, and loses every std::min against a frame time.
double Loop::nextTimerDue() {
    while (!due_.empty()) {
        const Due& top = due_.top();
        auto it = timers_.find(top.id);
        if (it != timers_.end() && it->second.order == top.order)
            return top.at;
        due_.pop(); // cancelled or rescheduled
    }
    return std::numeric_limits<double>::infinity();
}

void Loop::fireNextTimer() {
    if (nextTimerDue() == std::numeric_limits<double>::infinity())
        return;
    Due top = due_.top();
    due_.pop();
    auto it = timers_.find(top.id);
    std::function<void()> fn;
    if (it->second.interval < 0) {
        // A one-shot is gone before its callback runs, so hasTimer is already false inside it.
        fn = std::move(it->second.fn);
        timers_.erase(it);
    } else {
        // Copied, because the callback may clear its own timer, which destroys the stored
        // function.
        fn = it->second.fn;
        it->second.order = nextOrder_++;
        // Counted from the due time, not the run time, to keep the beat. With a 100 ms interval
        // due at 200, a run at 230 gives 300; a run at 350 gives 350, then 450.
        due_.push(Due{std::max(top.at + it->second.interval, now()), it->second.order, top.id});
    }
    guarded(fn);
}

void Loop::nextTick(std::function<void()> fn) {
    ticks_.push_back(std::move(fn));
    if (tickTimer_ == 0)
        tickTimer_ = setTimeout(0, [this] { flushTicks(); });
}

void Loop::flushTicks() {
    // Cleared first, so a tick that calls nextTick arms a new timer. The swap keeps such additions
    // out of the list being walked.
    tickTimer_ = 0;
    ticksRunning_.swap(ticks_);
    for (auto& fn : ticksRunning_)
        guarded(fn);
    ticksRunning_.clear();
}

FrameHandlerId Loop::addFrameHandler(std::function<void(double)> fn) {
    FrameHandlerId id = nextFrameId_++;
    frameHandlers_.push_back(FrameHandler{id, std::move(fn)});
    return id;
}

void Loop::removeFrameHandler(FrameHandlerId id) {
    for (auto& h : frameHandlers_) {
        if (h.id == id) {
            // Only emptied here, since frame may be walking the list by index; it erases the entry
            // afterwards.
            h.fn = nullptr;
            framesDirty_ = true;
        }
    }
}

void Loop::setFrameRate(double hz) {
    if (!(hz > 0))
        throw std::logic_error("setFrameRate: the rate must be positive");
    frameRate_ = hz;
    // Restarts the frame grid, as the old index would mean another time at the new rate.
    frameStart_ = now();
    frameIndex_ = 0;
}

void Loop::frame(double seconds) {
    ++frameCount_;
    guarded([&] { juggler_->advanceTime(seconds); });
    // Handlers added during the frame wait for the next one.
    const std::size_t n = frameHandlers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!frameHandlers_[i].fn)
            continue;
        // The copy also survives a handler being added, which may move the vector's elements.
        auto fn = frameHandlers_[i].fn; // the handler may remove itself
        guarded([&] { fn(seconds); });
    }
    if (framesDirty_) {
        std::erase_if(frameHandlers_, [](const FrameHandler& h) { return !h.fn; });
        framesDirty_ = false;
    }
}

double Loop::frameTime(std::uint64_t index) const {
    // Multiplying first keeps whole seconds exact (60 frames end at 1000 ms, not just after).
    return frameStart_ + static_cast<double>(index) * 1000.0 / frameRate_;
}

void Loop::advance(double ms) {
    auto* manual = dynamic_cast<ManualClock*>(clock_.get());
    if (!manual)
        throw std::logic_error("advance: the loop does not run on a manual clock");
    if (!(ms >= 0))
        ms = 0;
    const double target = now() + ms;
    for (;;) {
        const double timerAt = nextTimerDue();
        const double frameAt = frameTime(frameIndex_ + 1);
        const double at = std::min(timerAt, frameAt);
        if (at > target)
            break;
        manual->set(std::max(at, now()));
        // On a tie the timer goes before the frame, as in runDue. From 0 at 60 Hz, advance(50)
        // runs three frames, the last at exactly 50 ms.
        if (timerAt <= frameAt) {
            fireNextTimer();
        } else {
            ++frameIndex_;
            lastFrameAt_ = now();
            frame(1.0 / frameRate_);
        }
    }
    manual->set(target);
}

double Loop::runDue() {
    // Timers due now, including zero-delay ones they add.
    while (nextTimerDue() <= now())
        fireNextTimer();
    const double frameAt = frameTime(frameIndex_ + 1);
    if (now() >= frameAt) {
        // At 60 Hz, with frame 3 done and t 100 ms after the start, the index jumps to 6: one
        // frame runs, covering all the time since the last, and the next is due at about 116.7 ms.
        const double t = now();
        // Skip frames we were too late for instead of running them back to back.
        frameIndex_ = static_cast<std::uint64_t>(std::floor((t - frameStart_) * frameRate_ / 1000.0));
        const double seconds = (t - lastFrameAt_) / 1000.0;
        lastFrameAt_ = t;
        frame(seconds);
        while (nextTimerDue() <= now())
            fireNextTimer();
    }
    const double nextFrame = frameTime(frameIndex_ + 1);
    return std::max(0.0, std::min(nextTimerDue(), nextFrame) - now());
}

void Loop::run() {
    // Reset on entry, so a quit() made before run() does not count.
    quit_ = false;
    while (!quit_) {
        const double wait = runDue();
        if (quit_)
            break;
        if (wait > 0) {
            if (waiter_) {
                waiter_(wait);
            } else {
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
            }
        }
    }
}

} // namespace rt
