// One animation played on a track of an animation state: the current one, or one queued to
// follow it. Times are the entry's own seconds since it started (negative while delayed).
#pragma once
#include "runtime/skeleton/Animation.h"
#include <memory>

namespace rt {

class TrackEntry {
public:
    TrackEntry(int trackIndex, const Animation& animation, bool loop)
        : trackIndex_(trackIndex), animation_(&animation), loop_(loop) {}
    int trackIndex() const { return trackIndex_; }
    const Animation& animation() const { return *animation_; }
    bool loop() const { return loop_; }
    double trackTime() const { return trackTime_; }
    // Completed passes so far.
    int completions() const { return completions_; }
    // For a queued entry: the previous entry's time at which this one takes over.
    double startTime() const { return startTime_; }
    double mixDuration() const { return mixDuration_; }

private:
    friend class AnimationState;
    int trackIndex_;
    const Animation* animation_;
    bool loop_;
    double trackTime_ = 0;
    double startTime_ = 0;
    int completions_ = 0;
    double mixDuration_ = 0;
    double mixTime_ = 0;
    // The entry this one fades in over while mixing.
    std::shared_ptr<TrackEntry> mixingFrom_;
    std::shared_ptr<TrackEntry> next_;
};

} // namespace rt
