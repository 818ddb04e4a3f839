/*
 * Runs a countdown to a stored end time: setting it replaces the pending loop timer, and reaching
 * it resolves a promise and fires a completion signal. The promise and both signals are created on
 * first request. The timer callback holds a bare pointer to this object, so the destructor has to
 * stop the timer.
 */
#include "orvane/utils/TimeListener.h"

#include "orvane/log/Log.h"
#include "orvane/utils/TimeUtils.h"

#include <cmath>

namespace orvane {

namespace {

Log& log() {
    static Log& l = Log::use(LogClass("orvane.utils.TimeListener"));
    return l;
}

} // namespace

TimeListener::~TimeListener() {
    stop();
}

double TimeListener::milliseconds() const {
    return date_ - TimeUtils::now();
}

void TimeListener::setMilliseconds(double ms) {
    stop();
    const double now = TimeUtils::now();
    // Looks at the old end time, so it must come before date_ is overwritten; a countdown cut to
    // zero or less completes at once.
    const bool wasRunning = !std::isnan(date_) && date_ > now;
    if (wasRunning && ms <= 0)
        complete();
    date_ = now + ms;
    if (ms > 0) {
        timerLoop_ = &rt::Loop::current();
        timer_ = timerLoop_->setTimeout(ms + delay * 1000, [this] {
            // Cleared before complete(), so a listener that starts a new countdown keeps its new
            // timer.
            timer_ = 0;
            timerLoop_ = nullptr;
            complete();
        });
    }
    if (signalChanged_)
        signalChanged_->dispatch();
}

double TimeListener::date() const {
    return TimeUtils::now() + milliseconds();
}

void TimeListener::setDate(double value) {
    setMilliseconds(value - TimeUtils::now());
}

TimeListener& TimeListener::stop() {
    // Cancels on the loop that created the timer, whichever loop is current now.
    if (timer_ != 0 && timerLoop_)
        timerLoop_->clearTimer(timer_);
    timer_ = 0;
    timerLoop_ = nullptr;
    return *this;
}

Promise<bool> TimeListener::promise() {
    if (!deferred_)
        deferred_ = std::make_unique<Deferred<bool>>();
    return deferred_->promise();
}

void TimeListener::dispose() {
    stop();
    if (signalChanged_)
        signalChanged_->removeAll();
    if (signalCompleted_)
        signalCompleted_->removeAll();
}

rt::Signal<>& TimeListener::signalChanged() {
    if (!signalChanged_)
        signalChanged_ = std::make_unique<rt::Signal<>>();
    return *signalChanged_;
}

rt::Signal<>& TimeListener::signalCompleted() {
    if (!signalCompleted_)
        signalCompleted_ = std::make_unique<rt::Signal<>>();
    return *signalCompleted_;
}

void TimeListener::complete() {
    log().debug("onComplete");
    // Resolving only queues the promise's callbacks; it goes first so that a completion
    // listener may dispose of this listener.
    if (deferred_ && !resolved_) {
        // The promise resolves once, while the signal fires on each completion.
        resolved_ = true;
        deferred_->resolve(true);
    }
    if (signalCompleted_)
        signalCompleted_->dispatch();
}

} // namespace orvane
