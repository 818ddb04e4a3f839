// A countdown to a point in wall-clock time (TimeUtils::now) with change and completion
// signals and a promise; offers and packs hold them for their start and end times.
#pragma once

#include "orvane/promise/Deferred.h"
#include "orvane/promise/Promise.h"
#include "runtime/loop/Loop.h"
#include "runtime/signal/Signal.h"

#include <limits>
#include <memory>

namespace orvane {

class TimeListener {
public:
    TimeListener() = default;
    ~TimeListener();
    // The pending completion refers to this object.
    TimeListener(const TimeListener&) = delete;
    TimeListener& operator=(const TimeListener&) = delete;

    // Seconds added to the completion delay, so completion comes just after the target.
    double delay = 0.03;

    // Time left until the target (negative once past, NaN before the first set). Writing it
    // restarts the countdown: completion follows after a positive time; setting 0 or less
    // completes at once only when a countdown was still running.
    double milliseconds() const;
    void setMilliseconds(double ms);
    double seconds() const { return milliseconds() * 0.001; }
    void setSeconds(double s) { setMilliseconds(s * 1000); }
    // The target in milliseconds since 1970.
    double date() const;
    void setDate(double value);

    // Cancels the pending completion.
    TimeListener& stop();
    // Resolved with true at the first completion after it was first asked for, never again.
    Promise<bool> promise();
    // stop(), then every listener of both signals is removed.
    void dispose();

    rt::Signal<>& signalChanged();
    rt::Signal<>& signalCompleted();

private:
    void complete();

    double date_ = std::numeric_limits<double>::quiet_NaN();
    rt::Loop* timerLoop_ = nullptr;
    rt::TimerId timer_ = 0;
    std::unique_ptr<Deferred<bool>> deferred_;
    bool resolved_ = false;
    std::unique_ptr<rt::Signal<>> signalChanged_;
    std::unique_ptr<rt::Signal<>> signalCompleted_;
};

} // namespace orvane
