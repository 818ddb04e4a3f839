// The one queue from which every fulfilment and rejection callback runs: one zero-delay timer
// of the current loop per flush, and entries queued during a flush run in that same flush.
#pragma once

#include "runtime/loop/Loop.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace orvane {

class CallbackQueue {
public:
    // One queued call; its parameters are bound in. Released right after it has run.
    class Callback {
    public:
        virtual ~Callback() = default;
        virtual void execute() = 0;
    };

    static constexpr std::size_t INITIAL_SLOTS = 10000;

    static CallbackQueue& instance();

    CallbackQueue(const CallbackQueue&) = delete;
    CallbackQueue& operator=(const CallbackQueue&) = delete;

    void schedule(std::unique_ptr<Callback> callback);
    std::size_t queuedCallbackCount() const { return count_; }

private:
    CallbackQueue();
    void execute();
    // The loop that owned the pending timer went away with it: what was queued for it is dropped.
    void timerLost();

    struct TimerGuard;

    std::vector<std::unique_ptr<Callback>> queuedCallbacks_;
    std::size_t count_ = 0;
    rt::TimerId intervalId_ = 0;
    bool flushing_ = false;
};

} // namespace orvane
