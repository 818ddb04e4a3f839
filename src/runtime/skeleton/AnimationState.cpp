/*
 * Plays animations on numbered tracks, each with a current entry, a queue linked through next_ and
 * at most one entry fading out. setAnimation() and addAnimation() place entries, update() moves
 * their time, fires events and hands over to queued entries, and apply() poses a skeleton from the
 * times reached without advancing them. Listeners may change tracks while update() runs, so it
 * checks after each dispatch that its entry is still current and otherwise leaves that track.
 */
#include "runtime/skeleton/AnimationState.h"

#include "runtime/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace rt {

namespace {

// Frame lengths add up with rounding; an end this close counts as reached.
constexpr double kEpsilon = 1e-9;
// A looping animation much shorter than a frame completes at most this often per update.
constexpr int kMaxPassesPerUpdate = 1000;

} // namespace

AnimationState::AnimationState(std::shared_ptr<const MixTable> mixes) : mixes_(std::move(mixes)) {
    if (!mixes_)
        throw std::logic_error("AnimationState: no mix table");
}

const Animation& AnimationState::find(const char* op, int track, std::string_view name) const {
    if (track < 0 || track >= kMaxTracks)
        throw std::logic_error(std::string(op) + ": no track " + std::to_string(track));
    const Animation* a = data().findAnimation(name);
    if (!a)
        throw std::logic_error(std::string(op) + ": no animation " + std::string(name));
    return *a;
}

void AnimationState::install(int track, std::shared_ptr<TrackEntry> entry) {
    if (tracks_.size() <= static_cast<std::size_t>(track))
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    std::shared_ptr<TrackEntry> old = std::move(tracks_[static_cast<std::size_t>(track)]);
    if (old && entry) {
        entry->mixDuration_ = mixes_->getMix(&old->animation(), &entry->animation());
        // Only a positive mix time keeps the old entry for a crossfade. Its own mixingFrom_ is
        // dropped, so fades never chain: interrupting one starts from the old entry's animation
        // alone.
        if (entry->mixDuration_ > 0) {
            old->next_.reset();
            old->mixingFrom_.reset();
            entry->mixingFrom_ = old;
        }
    }
    // The new entry is in place before onInterrupt runs, so a listener sees it as current and may
    // replace it. The signal also fires when a queued entry takes over.
    tracks_[static_cast<std::size_t>(track)] = std::move(entry);
    if (old) {
        old->next_.reset();
        onInterrupt.dispatch(*old);
    }
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    auto entry = std::make_shared<TrackEntry>(track, find("AnimationState.setAnimation", track, name), loop);
    install(track, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, std::string_view name, bool loop, double delay) {
    const Animation& animation = find("AnimationState.addAnimation", track, name);
    if (!std::isfinite(delay))
        throw std::logic_error("AnimationState.addAnimation: delay must be finite");
    auto entry = std::make_shared<TrackEntry>(track, animation, loop);
    TrackEntry* last = getCurrent(track).get();
    if (!last) {
        // On an empty track the delay becomes negative time: a delay of 0.5 starts at -0.5, and
        // apply() skips the entry until it reaches 0.
        entry->trackTime_ = -std::max(delay, 0.0);
        install(track, entry);
        return entry;
    }
    while (last->next_)
        last = last->next_.get();
    const double d = last->animation().duration();
    // The start is measured in the previous entry's time, from the end of its current pass. A loop
    // of 2 seconds at time 5 ends its pass at 6, so a delay of -0.5 starts the new entry at 5.5,
    // but never earlier than the time already reached.
    double end = d;
    if (last->loop_ && d > 0 && last->trackTime_ >= d)
        end = (std::floor(last->trackTime_ / d + kEpsilon) + 1) * d;
    entry->startTime_ = std::max(end + delay, last->trackTime_);
    last->next_ = entry;
    return entry;
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size())
        return;
    std::shared_ptr<TrackEntry> old = std::move(tracks_[static_cast<std::size_t>(track)]);
    if (!old)
        return;
    old->next_.reset();
    old->mixingFrom_.reset();
    onInterrupt.dispatch(*old);
}

void AnimationState::clearTracks() {
    // The size is read anew each round because an onInterrupt listener may add tracks.
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        clearTrack(i);
}

std::shared_ptr<TrackEntry> AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size())
        return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::update(double seconds) {
    if (updating_)
        throw std::logic_error("AnimationState.update: called from its own callback");
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return;
    updating_ = true;
    // Clears the flag on early returns and when a listener throws; otherwise later updates would
    // be refused.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updating_};
    const double dt = seconds * timeScale;
    if (!(dt > 0))
        return;
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        updateTrack(i, dt);
}

void AnimationState::updateTrack(int track, double seconds) {
    // This copy keeps the entry alive when a listener replaces it.
    std::shared_ptr<TrackEntry> entry = tracks_[static_cast<std::size_t>(track)];
    double remaining = seconds;
    while (entry) {
        if (TrackEntry* from = entry->mixingFrom_.get()) {
            // The fading entry's time moves on without pass(), so it fires no events or
            // completions.
            from->trackTime_ += remaining;
            entry->mixTime_ += remaining;
            if (entry->mixTime_ >= entry->mixDuration_)
                entry->mixingFrom_.reset();
        }
        const double t0 = entry->trackTime_;
        const double t1 = t0 + remaining;
        std::shared_ptr<TrackEntry> next = entry->next_;
        // With the entry at 0.9, a step of 0.3 and a next start of 1.0, the old entry runs to 1.0
        // and the next one gets the remaining 0.2 in this same update. The old entry's events come
        // first.
        const bool takesOver = next && t1 >= next->startTime_ - kEpsilon;
        const double stop = takesOver ? std::max(next->startTime_, t0) : t1;
        entry->trackTime_ = stop;
        if (!pass(track, *entry, t0, stop))
            return;
        if (!takesOver)
            return;
        remaining = std::max(t1 - stop, 0.0);
        install(track, next);
        if (!stillCurrent(track, *next))
            return;
        entry = next;
        if (!(remaining > 0))
            return;
    }
}

bool AnimationState::pass(int track, TrackEntry& entry, double t0, double t1) {
    // Time before 0 is the start delay and fires nothing.
    const double a0 = std::max(t0, 0.0);
    const double b = std::max(t1, 0.0);
    if (b <= a0)
        return true;
    const double d = entry.animation().duration();
    auto fire = [&](double from, double to, bool reachedEnd) {
        events_.clear();
        entry.animation().collectEvents(from, to, reachedEnd, events_);
        for (const SkeletonEvent& e : events_) {
            onEvent.dispatch(track, e);
            if (!stillCurrent(track, entry))
                return false;
        }
        if (reachedEnd) {
            // Counted before the dispatch, so the listener sees this completion included.
            ++entry.completions_;
            onComplete.dispatch(entry);
            if (!stillCurrent(track, entry))
                return false;
        }
        return true;
    };
    // A looping animation without length also comes here and completes once instead of looping
    // endlessly.
    if (!entry.loop_ || d <= 0) {
        // One pass: done once its end is reached, then the entry holds its last frame.
        if (entry.completions_ > 0)
            return true;
        const bool reached = b >= d - kEpsilon;
        return fire(a0, reached ? d : b, reached);
    }
    // Splits the step at pass ends: with a duration of 1, going from 0.8 to 2.3 fires 0.8 to 1, 0
    // to 1 and 0 to 0.3, with two completions. The tolerance puts a time just short of a pass end
    // into the next pass, so that end is not completed twice.
    double k = std::floor(a0 / d + kEpsilon);
    for (int n = 0; n < kMaxPassesPerUpdate; ++n, ++k) {
        const double start = k * d;
        const double end = start + d;
        const double from = std::max(a0 - start, 0.0);
        if (b < end - kEpsilon)
            return fire(from, b - start, false);
        if (!fire(from, d, true))
            return false;
        if (b <= end + kEpsilon)
            return true;
    }
    return true;
}

void AnimationState::apply(Skeleton& skeleton) const {
    const bool playing = std::any_of(tracks_.begin(), tracks_.end(), [](const auto& e) { return e != nullptr; });
    // With no entries the skeleton is left as it is; a single entry still waiting out its delay is
    // enough to reset it to the setup pose.
    if (!playing)
        return;
    skeleton.setToSetupPose();
    // Tracks are applied in ascending order, so a higher track overrides what it shares with lower
    // ones.
    for (const auto& entry : tracks_) {
        if (!entry || entry->trackTime_ < 0)
            continue;
        const TrackEntry* from = entry->mixingFrom_.get();
        if (!from || !(entry->mixDuration_ > 0)) {
            entry->animation().apply(skeleton, entry->trackTime_, entry->loop_);
            continue;
        }
        // A crossfade between the two poses, each over what the lower tracks left, so that values
        // only the old animation keys fade back too.
        const double t = std::min(entry->mixTime_ / entry->mixDuration_, 1.0);
        baseBones_ = skeleton.bones();
        baseSlots_ = skeleton.slots();
        from->animation().apply(skeleton, from->trackTime_, from->loop_);
        fromBones_ = skeleton.bones();
        fromSlots_ = skeleton.slots();
        // Back to what the lower tracks left, so the new pose does not build on the old one.
        skeleton.bones() = baseBones_;
        skeleton.slots() = baseSlots_;
        entry->animation().apply(skeleton, entry->trackTime_, entry->loop_);
        auto lerp = [t](double a, double b) { return a + (b - a) * t; };
        for (std::size_t i = 0; i < fromBones_.size(); ++i) {
            Bone& b = skeleton.bones()[i];
            const Bone& a = fromBones_[i];
            // Runs from old to new: x 10 and 20 at t 0.25 give 12.5.
            b.x = lerp(a.x, b.x), b.y = lerp(a.y, b.y), b.rotation = lerp(a.rotation, b.rotation);
            b.scaleX = lerp(a.scaleX, b.scaleX), b.scaleY = lerp(a.scaleY, b.scaleY);
        }
        for (std::size_t i = 0; i < fromSlots_.size(); ++i) {
            Slot& b = skeleton.slots()[i];
            const Slot& a = fromSlots_[i];
            b.color = {lerp(a.color.r, b.color.r), lerp(a.color.g, b.color.g), lerp(a.color.b, b.color.b),
                       lerp(a.color.a, b.color.a)};
            // Attachments cannot be blended, so the switch comes halfway through the fade.
            if (t < 0.5)
                b.attachment = a.attachment;
        }
    }
}

} // namespace rt
