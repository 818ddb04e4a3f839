#include "orvane/promise/CallbackQueue.h"

namespace orvane {

// Rides in the timer's closure. A loop destroyed (or a timer cleared) before the flush destroys
// the closure unfired; the queue then learns that no flush is coming.
struct CallbackQueue::TimerGuard {
    explicit TimerGuard(CallbackQueue* owner) : queue(owner) {}
    TimerGuard(const TimerGuard&) = delete;
    TimerGuard& operator=(const TimerGuard&) = delete;
    CallbackQueue* queue;
    bool fired = false;
    ~TimerGuard() {
        if (!fired)
            queue->timerLost();
    }
};

CallbackQueue::CallbackQueue() : queuedCallbacks_(INITIAL_SLOTS) {}

CallbackQueue& CallbackQueue::instance() {
    // Never destroyed: loops torn down at exit may still release its timer's closure.
    static CallbackQueue* queue = new CallbackQueue();
    return *queue;
}

void CallbackQueue::schedule(std::unique_ptr<Callback> callback) {
    if (count_ < queuedCallbacks_.size()) {
        queuedCallbacks_[count_] = std::move(callback);
    } else {
        queuedCallbacks_.push_back(std::move(callback));
    }
    ++count_;
    if (intervalId_ == 0 && !flushing_) {
        auto guard = std::make_shared<TimerGuard>(this);
        intervalId_ = rt::Loop::current().setTimeout(0, [guard] {
            guard->fired = true;
            guard->queue->execute();
        });
    }
}

void CallbackQueue::execute() {
    intervalId_ = 0;
    flushing_ = true;
    // The count is read afresh at every step: entries queued meanwhile run in this flush.
    for (std::size_t i = 0; i < count_; ++i) {
        std::unique_ptr<Callback> callback = std::move(queuedCallbacks_[i]);
        try {
            callback->execute();
        } catch (...) {
            // Entries catch what their callbacks throw; anything else must not stop the flush.
            rt::Loop::current().reportUncaught(std::current_exception());
        }
    }
    count_ = 0;
    flushing_ = false;
}

void CallbackQueue::timerLost() {
    if (flushing_)
        return;
    intervalId_ = 0;
    // Entries hold closures of a loop that no longer exists; releasing them may queue nothing.
    std::vector<std::unique_ptr<Callback>> dropped;
    dropped.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i)
        dropped.push_back(std::move(queuedCallbacks_[i]));
    count_ = 0;
}

} // namespace orvane
