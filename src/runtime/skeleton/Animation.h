// A named animation of a skeleton: key frames for bones (rotation, translation, scale relative to
// the setup pose) and slots (tint, attachment switch), and the events it fires, over a duration
// in seconds. Values between keys are linear; before the first key and after the last they hold.
#pragma once
#include "runtime/skeleton/SkeletonColor.h"
#include "runtime/skeleton/SkeletonEvent.h"
#include <string>
#include <vector>

namespace rt {

class Skeleton;

class Animation {
public:
    struct AngleKey {
        double time = 0;
        double angle = 0; // degrees added to the setup rotation
    };
    struct PairKey {
        double time = 0;
        double x = 0, y = 0; // added to the setup position, or multiplying the setup scale
    };
    struct ColorKey {
        double time = 0;
        SkeletonColor color;
    };
    struct AttachmentKey {
        double time = 0;
        std::string name; // empty: none
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<AngleKey> rotate;
        std::vector<PairKey> translate;
        std::vector<PairKey> scale;
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<ColorKey> color;
        std::vector<AttachmentKey> attachment;
    };

    Animation(std::string name, double duration) : name_(std::move(name)), duration_(duration) {}
    const std::string& name() const { return name_; }
    double duration() const { return duration_; }

    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    // By time.
    std::vector<SkeletonEvent> events;

    // Poses the skeleton's bones and slots at the time (wrapped into the duration when looping),
    // blended over their current values by alpha (1: the animation's values alone). Leaves world
    // transforms to Skeleton::updateWorldTransform.
    void apply(Skeleton& skeleton, double time, bool loop, double alpha = 1) const;
    // Appends the events of one pass with from <= time < to, and those at exactly to when
    // includeEnd is set.
    void collectEvents(double from, double to, bool includeEnd, std::vector<SkeletonEvent>& out) const;

private:
    std::string name_;
    double duration_;
};

} // namespace rt
