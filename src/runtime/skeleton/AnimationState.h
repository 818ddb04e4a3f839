// Plays animations on numbered tracks (higher tracks pose over lower ones): set by name, queue
// after the last, clear; with event, complete and interrupt callbacks in time order.
#pragma once
#include "runtime/signal/Signal.h"
#include "runtime/skeleton/Bone.h"
#include "runtime/skeleton/MixTable.h"
#include "runtime/skeleton/Slot.h"
#include "runtime/skeleton/TrackEntry.h"
#include <memory>
#include <string_view>
#include <vector>

namespace rt {

class Skeleton;

// Complete fires each time an entry reaches its end (every loop of a looping one); interrupt when
// an entry is replaced: by a new set, by the next queued entry, or cleared. An entry's completion
// comes before the interruption that its queued successor causes. Listeners may set, queue and
// clear from inside a callback.
class AnimationState {
public:
    static constexpr int kMaxTracks = 32;

    // Throws std::logic_error without a mix table.
    explicit AnimationState(std::shared_ptr<const MixTable> mixes);
    const SkeletonData& data() const { return mixes_->data(); }
    const MixTable& mixes() const { return *mixes_; }

    // Replaces the track's entry (interrupting it) and drops what was queued after it. Throws
    // std::logic_error for an unknown name or a track out of range.
    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    // Queued after the track's last entry: it takes over delay seconds after that entry's end
    // (for a looping one, the end of the pass it is in when queued). On an empty track it starts
    // after the delay. Throws as setAnimation, and for a non-finite delay.
    std::shared_ptr<TrackEntry> addAnimation(int track, std::string_view name, bool loop, double delay = 0);
    // The current entry is interrupted; queued ones are dropped without callbacks.
    void clearTrack(int track);
    void clearTracks();
    // Null when the track plays nothing.
    std::shared_ptr<TrackEntry> getCurrent(int track) const;

    // Advances every track, firing callbacks in time order. Throws std::logic_error when called
    // from one of its own callbacks.
    void update(double seconds);
    // Poses the skeleton from the setup pose by every playing track, crossfading an entry from
    // the one it replaced for the mix table's time; a state that plays nothing leaves the
    // skeleton as it is.
    void apply(Skeleton& skeleton) const;

    double timeScale = 1;

    Signal<int, const SkeletonEvent&> onEvent;
    Signal<const TrackEntry&> onComplete;
    Signal<const TrackEntry&> onInterrupt;

private:
    const Animation& find(const char* op, int track, std::string_view name) const;
    void install(int track, std::shared_ptr<TrackEntry> entry);
    void updateTrack(int track, double seconds);
    // Fires the events and completions of the entry from t0 to t1; false when a listener put
    // another entry on the track meanwhile.
    bool pass(int track, TrackEntry& entry, double t0, double t1);
    bool stillCurrent(int track, const TrackEntry& entry) const {
        return tracks_[static_cast<std::size_t>(track)].get() == &entry;
    }

    std::shared_ptr<const MixTable> mixes_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<SkeletonEvent> events_;
    // Poses kept while crossfading, reused from frame to frame.
    mutable std::vector<Bone> baseBones_, fromBones_;
    mutable std::vector<Slot> baseSlots_, fromSlots_;
    bool updating_ = false;
};

} // namespace rt
