// One playing sound, as a mixer started it: its volume can change, it can be stopped, and it
// tells from a loop event when it has played every pass to the end.
#pragma once

#include "runtime/loop/Loop.h"
#include "runtime/signal/Signal.h"

#include <memory>

namespace rt {

class SoundChannel : public std::enable_shared_from_this<SoundChannel> {
public:
    virtual ~SoundChannel() = default;
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Dispatched once, from a timer of the loop that was current at the start, when the last
    // pass has ended; never after stop().
    Signal<> signalComplete;

    // Silences the sound now.
    void stop();
    bool isPlaying() const { return state_ == State::playing; }
    bool isComplete() const { return state_ == State::complete; }

    double volume() const { return volume_; }
    // 0 to 1, taken at once.
    void setVolume(double volume);
    double startMs() const { return startMs_; }
    int loops() const { return loops_; }
    // Milliseconds into the sound where playback stands, by the loop's clock: the start offset
    // while it begins, the end of the sound once complete.
    double positionMs() const;

protected:
    // passMs: the time one pass takes, from the offset to the end; the sound plays loops + 1 passes.
    SoundChannel(double startMs, double passMs, int loops, double volume);

    // Begins the watch for the end on the current loop: a check at the expected end, then
    // every few milliseconds while the backend still plays. Called once, right after making.
    void watch();

    virtual void halt() = 0;
    virtual void applyVolume(double volume) = 0;
    // True once the backend has played everything (asked from the expected end on).
    virtual bool backendDone() const = 0;

private:
    enum class State { playing, stopped, complete };

    void check();
    double elapsedMs() const;

    State state_ = State::playing;
    double startMs_;
    double passMs_;
    int loops_;
    double volume_;
    Loop* loop_ = nullptr;
    TimerId timer_ = 0;
    double startedAt_ = 0;
    double endedAt_ = 0;
};

} // namespace rt
