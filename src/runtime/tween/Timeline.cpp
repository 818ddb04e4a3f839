/*
 * Plays child animatables on one clock, with items_ and entries_ as parallel arrays: the child and
 * its timing state. step cuts the frame's seconds at the next start or expected end from
 * nextBoundary, lets advanceEntries bring the children up to that point, and goes on until the
 * round is done or the seconds are used up. A finished round either rewinds the children for
 * another one or completes and hands back the rest. Callbacks may kill or finish the timeline, so
 * step checks for both before it goes on.
 */
#include "runtime/tween/Timeline.h"

#include "runtime/tween/DelayedCall.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace rt {

Timeline& Timeline::place(std::shared_ptr<Animatable> animation, double at, bool appended) {
    if (!animation)
        return *this;
    // Played by the timeline only, not also by a juggler.
    animation->leaveJuggler();
    items_.push_back(std::move(animation));
    Entry e;
    e.at = std::max(0.0, at);
    e.appended = appended;
    entries_.push_back(e);
    // Adding a part reopens a completed timeline, which plays on from its current time.
    done_ = false;
    return *this;
}

Timeline& Timeline::append(std::shared_ptr<Animatable> animation, double gap) {
    return place(std::move(animation), gap, true);
}

Timeline& Timeline::insert(std::shared_ptr<Animatable> animation, double at) {
    return place(std::move(animation), at, false);
}

Timeline& Timeline::call(std::function<void()> fn, double at) {
    // A call with no delay fires in the very advance that starts it, even when given 0 seconds.
    return insert(std::make_shared<DelayedCall>(std::move(fn), 0), at);
}

Timeline& Timeline::appendCall(std::function<void()> fn) {
    return append(std::make_shared<DelayedCall>(std::move(fn), 0));
}

Timeline& Timeline::setRepeatCount(int count) {
    repeatCount_ = initialRepeatCount_ = std::max(0, count);
    return *this;
}

Timeline& Timeline::setRepeatDelay(double seconds) {
    repeatDelay_ = std::max(0.0, seconds);
    return *this;
}

double Timeline::nextBoundary(double until) const {
    double next = until;
    bool prefixDone = true;
    double prefixEnd = 0;
    auto consider = [&](double t) {
        // Times already reached are skipped, so that a boundary moves the clock forward.
        if (t > time_ + kTimeEpsilon && t < next)
            next = t;
    };
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.done) {
            // Unknown for an appended entry until everything before it has completed.
            const double start = e.started ? e.startedAt : !e.appended ? e.at : prefixDone ? prefixEnd + e.at : -1;
            // A part still to start offers its start, a playing one its expected end: started at
            // 0.5 with a length of 2, it offers 2.5. An endless part offers infinity, which never
            // beats `until`.
            if (start > time_ + kTimeEpsilon)
                consider(start);
            else if (start >= 0)
                consider(start + items_[i]->totalTime());
        }
        prefixDone = prefixDone && e.done;
        if (e.done)
            prefixEnd = std::max(prefixEnd, e.endedAt);
    }
    return next;
}

void Timeline::advanceEntries(double until) {
    // Parts due to start at `until` itself go after everything that plays from now on, so that
    // callbacks of one pass still come in the order of their times.
    for (int sweep = 0; sweep < 2; ++sweep) {
        bool prefixDone = true;
        double prefixEnd = 0;
        for (std::size_t i = 0; i < entries_.size() && !isKilled() && !done_; ++i) {
            Entry& e = entries_[i];
            if (!e.done) {
                auto item = items_[i]; // kept alive while it runs
                double left = 0;
                bool moved = false;
                if (!e.started) {
                    const double start = !e.appended ? e.at : prefixDone ? prefixEnd + e.at : -1;
                    // Only inserted parts wait for the second sweep. An appended one may start in
                    // the first, because its start becomes known only when its predecessors end.
                    const bool later = sweep == 0 && !e.appended && start > time_ + kTimeEpsilon;
                    if (start >= 0 && start <= until + kTimeEpsilon && !later) {
                        e.started = true;
                        e.startedAt = start;
                        // The start may lie before `until`, and the part is owed the time since:
                        // start 1.5 and until 2 give it 0.5 at once.
                        e.given = std::max(0.0, until - start);
                        left = item->advance(e.given);
                        moved = true;
                    }
                } else {
                    // Seconds due but not yet handed over: until 3, started at 1 and given 1.5
                    // leave 0.5. For a part moved in the first sweep this comes to 0, up to
                    // rounding, so the second does not play it twice.
                    const double d = until - e.startedAt - e.given;
                    if (d > 0) {
                        e.given += d;
                        left = item->advance(d);
                        moved = true;
                    }
                }
                if (moved && (item->isComplete() || item->isKilled())) {
                    e.done = true;
                    // Unused seconds are taken off to get the true end: started at 1, given 2 and
                    // 0.5 left over means it ended at 2.5.
                    e.endedAt = e.startedAt + e.given - std::max(0.0, left);
                }
            }
            prefixDone = prefixDone && e.done;
            if (e.done)
                prefixEnd = std::max(prefixEnd, e.endedAt);
        }
    }
}

bool Timeline::roundDone() const {
    return std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.done; });
}

double Timeline::roundTime() const {
    double end = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const double start = entries_[i].appended ? end + entries_[i].at : entries_[i].at;
        end = std::max(end, start + items_[i]->totalTime());
    }
    return end;
}

void Timeline::resetRound() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        items_[i]->rewind();
        Entry& e = entries_[i];
        e.started = e.done = false;
        e.startedAt = e.given = e.endedAt = 0;
    }
    time_ = 0;
}

double Timeline::step(double seconds) {
    if (done_)
        return seconds;
    // Restores the flag on every way out. finish reads it to tell that it was called from inside a
    // callback and must not step again.
    struct Stepping {
        bool& flag;
        bool was;
        ~Stepping() { flag = was; }
    } guard{stepping_, stepping_};
    stepping_ = true;
    if (!started_) {
        started_ = true;
        fire(onStart);
        if (isKilled() || done_)
            return 0;
    }
    double left = std::max(0.0, seconds);
    for (;;) {
        // Waits out the pause between rounds: from -1, a step of 1.5 seconds brings the clock to 0
        // with 0.5 left to play.
        if (time_ < 0) {
            const double wait = std::min(left, -time_);
            time_ += wait;
            left -= wait;
            if (time_ < 0) {
                fire(onUpdate);
                return 0;
            }
        }
        const double target = time_ + left;
        // Steps from one start or end to the next, so callbacks of overlapping parts come in
        // the order of their times.
        for (;;) {
            const double next = nextBoundary(target);
            advanceEntries(next);
            time_ = std::max(time_, next);
            if (isKilled() || done_)
                return 0;
            if (roundDone() || time_ >= target - kTimeEpsilon)
                break;
        }
        if (!roundDone()) {
            fire(onUpdate);
            return 0;
        }
        double end = 0;
        for (const auto& e : entries_)
            end = std::max(end, e.endedAt);
        // The round ended with its last part, perhaps before target: 5 against 4.2 leaves 0.8 for
        // the next round or the caller.
        left = std::max(0.0, target - end);
        fire(onUpdate);
        if (isKilled() || done_)
            return 0;
        if (repeatCount_ == 0 || repeatCount_ > 1) {
            if (repeatCount_ > 1)
                --repeatCount_;
            const bool empty = end <= 0;
            resetRound();
            // Must follow resetRound, which sets the clock to 0.
            time_ = -repeatDelay_;
            fire(onRepeat);
            if (isKilled() || done_)
                return 0;
            // An endless round of no length would never let the frame end.
            if (left <= 0 || (empty && repeatDelay_ <= 0))
                return 0;
            continue;
        }
        // Set before the callback, so that a restart from onComplete is not undone afterwards.
        done_ = true;
        fire(onComplete);
        return left;
    }
}

double Timeline::totalTime() const {
    if (initialRepeatCount_ == 0)
        return std::numeric_limits<double>::infinity();
    // Pauses lie only between rounds: 3 rounds of 2 seconds with a delay of 0.5 take 7.
    return roundTime() * initialRepeatCount_ + repeatDelay_ * (initialRepeatCount_ - 1);
}

void Timeline::finish() {
    if (done_ || isKilled())
        return;
    repeatCount_ = 1;
    if (!stepping_) {
        // Runs on to the end, so everything fires as it would have in time.
        time_ = std::max(0.0, time_);
        const double end = roundTime();
        // The extra epsilon keeps rounding from leaving the last part just short of its end. step
        // is called directly because advance does nothing while paused.
        if (std::isfinite(end))
            step(std::max(0.0, end - time_) + kTimeEpsilon);
        if (done_ || isKilled())
            return;
    }
    // What is left (endless or paused parts, or a finish from inside a callback) ends in the
    // order of the times the parts were due to start.
    if (!started_) {
        started_ = true;
        fire(onStart);
    }
    std::vector<double> starts(entries_.size());
    double end = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        starts[i] = e.started ? e.startedAt : e.appended ? end + e.at : e.at;
        end = std::max(end, starts[i] + (e.done ? 0 : items_[i]->totalTime()));
    }
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort, so parts with equal starts finish in the order they were placed.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return starts[a] < starts[b]; });
    for (std::size_t i : order) {
        if (isKilled() || done_)
            return;
        Entry& e = entries_[i];
        if (e.done)
            continue;
        auto item = items_[i];
        // Marked first, so that a nested finish from one of the item's callbacks passes over it.
        e.started = e.done = true;
        item->finish();
    }
    if (done_ || isKilled())
        return;
    done_ = true;
    fire(onComplete);
}

void Timeline::rewind() {
    resetRound();
    repeatCount_ = initialRepeatCount_;
    started_ = done_ = false;
}

void Timeline::collect(const void* target, std::vector<std::shared_ptr<Animatable>>& out) {
    // The timeline itself comes before its children; a killed child is skipped with everything it
    // holds.
    Animatable::collect(target, out);
    for (const auto& a : items_)
        if (!a->isKilled())
            a->collect(target, out);
}

} // namespace rt
