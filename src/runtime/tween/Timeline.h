// Animations on one clock: appended ones play one after another (each when everything placed
// before it has completed, handing on the time left over), inserted ones at a fixed time from
// the start. The whole may repeat, with a pause between rounds.
#pragma once

#include "runtime/tween/Animatable.h"

#include <functional>
#include <memory>
#include <vector>

namespace rt {

class Timeline : public Animatable {
public:
    Timeline() = default;

    // After everything placed so far has completed, plus the gap (seconds).
    Timeline& append(std::shared_ptr<Animatable> animation, double gap = 0);
    // At a time from the start, in seconds; several at one time play in the order inserted.
    Timeline& insert(std::shared_ptr<Animatable> animation, double at);
    // A callback at a time from the start.
    Timeline& call(std::function<void()> fn, double at);
    // A callback after everything placed so far.
    Timeline& appendCall(std::function<void()> fn);

    const std::vector<std::shared_ptr<Animatable>>& animations() const { return items_; }
    std::size_t size() const { return items_.size(); }

    // 1 plays once, 0 repeats forever.
    Timeline& setRepeatCount(int count);
    Timeline& setRepeatDelay(double seconds);
    int repeatCount() const { return repeatCount_; }
    // Seconds into the current round.
    double currentTime() const { return time_; }

    bool isComplete() const override { return done_; }
    double totalTime() const override;
    void finish() override;
    void rewind() override;
    bool isRunning() const override { return started_ && !done_ && !isKilled(); }
    void collect(const void* target, std::vector<std::shared_ptr<Animatable>>& out) override;

protected:
    double step(double seconds) override;

private:
    struct Entry {
        double at = 0;         // start time; for appended entries the gap after their predecessors
        bool appended = false; // starts when every earlier entry has completed
        bool started = false;
        bool done = false;
        double startedAt = 0; // timeline time it started at
        double given = 0;     // seconds handed to it since
        double endedAt = 0;
    };

    Timeline& place(std::shared_ptr<Animatable> animation, double at, bool appended);
    // The start of an entry that has not started, once it is known; negative while unknown.
    double startOf(std::size_t i) const;
    // The next time after now at which something starts or is due to end, capped by `until`.
    double nextBoundary(double until) const;
    // Brings every entry that plays up to the timeline time `until`.
    void advanceEntries(double until);
    bool roundDone() const;
    double roundTime() const;
    void resetRound();

    std::vector<std::shared_ptr<Animatable>> items_;
    std::vector<Entry> entries_;
    double time_ = 0; // negative during the pause between rounds
    int repeatCount_ = 1;
    int initialRepeatCount_ = 1;
    double repeatDelay_ = 0;
    bool started_ = false;
    bool done_ = false;
    bool stepping_ = false;
};

} // namespace rt
