/*
 * Poses a skeleton from key frames and picks out the events of a time range. For each timeline
 * apply() finds the key at or before the time, interpolates toward the next one and writes the
 * result into the bone or slot, blended by alpha. Keys and events must be sorted by time, since
 * both are found by binary search, and timeline indices must fit the skeleton's lists.
 */
#include "runtime/skeleton/Animation.h"

#include "runtime/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The last key at or before time (the first one before it starts), and how far toward the next.
template <class Key> std::pair<std::size_t, double> locate(const std::vector<Key>& keys, double time) {
    // With keys at 0, 1 and 3, time 1.5 finds the key at 3, so the result is index 1 and fraction
    // 0.25. Of several keys at the same time the last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) { return t < k.time; });
    if (it == keys.begin())
        return {0, 0};
    const auto i = static_cast<std::size_t>(it - keys.begin()) - 1;
    if (i + 1 >= keys.size())
        return {i, 0};
    const double span = keys[i + 1].time - keys[i].time;
    return {i, span > 0 ? (time - keys[i].time) / span : 0};
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace

void Animation::apply(Skeleton& skeleton, double time, bool loop, double alpha) const {
    // With a duration of 2, time 5 loops to 1 and time 2 to 0, while without looping both hold at
    // 2.
    if (loop && duration_ > 0)
        time = std::fmod(time, duration_);
    else
        time = std::min(time, duration_);
    // fmod keeps the sign, so a negative time is still negative here.
    if (time < 0)
        time = 0;

    std::vector<Bone>& bones = skeleton.bones();
    for (const BoneTimeline& tl : this->bones) {
        Bone& bone = bones[static_cast<std::size_t>(tl.bone)];
        const BoneData& setup = *bone.data;
        if (!tl.rotate.empty()) {
            auto [i, t] = locate(tl.rotate, time);
            // At the last key both ends are that key. Angles blend as plain numbers, not the
            // shorter way round: halfway from 350 to 10 is 180.
            const double angle = lerp(tl.rotate[i].angle, tl.rotate[std::min(i + 1, tl.rotate.size() - 1)].angle, t);
            bone.rotation = lerp(bone.rotation, setup.rotation + angle, alpha);
        }
        if (!tl.translate.empty()) {
            auto [i, t] = locate(tl.translate, time);
            const PairKey& a = tl.translate[i];
            const PairKey& b = tl.translate[std::min(i + 1, tl.translate.size() - 1)];
            bone.x = lerp(bone.x, setup.x + lerp(a.x, b.x, t), alpha);
            bone.y = lerp(bone.y, setup.y + lerp(a.y, b.y, t), alpha);
        }
        if (!tl.scale.empty()) {
            auto [i, t] = locate(tl.scale, time);
            const PairKey& a = tl.scale[i];
            const PairKey& b = tl.scale[std::min(i + 1, tl.scale.size() - 1)];
            // A setup scale of 2 halfway between keys 1 and 1.5 gives 2.5; over a current scale of
            // 2 with alpha 0.5 the bone gets 2.25.
            bone.scaleX = lerp(bone.scaleX, setup.scaleX * lerp(a.x, b.x, t), alpha);
            bone.scaleY = lerp(bone.scaleY, setup.scaleY * lerp(a.y, b.y, t), alpha);
        }
    }

    std::vector<Slot>& slots = skeleton.slots();
    for (const SlotTimeline& tl : this->slots) {
        Slot& slot = slots[static_cast<std::size_t>(tl.slot)];
        if (!tl.color.empty()) {
            auto [i, t] = locate(tl.color, time);
            const SkeletonColor& a = tl.color[i].color;
            const SkeletonColor& b = tl.color[std::min(i + 1, tl.color.size() - 1)].color;
            // Colour keys are absolute: unlike bone keys they are not combined with a setup value.
            slot.color.r = lerp(slot.color.r, lerp(a.r, b.r, t), alpha);
            slot.color.g = lerp(slot.color.g, lerp(a.g, b.g, t), alpha);
            slot.color.b = lerp(slot.color.b, lerp(a.b, b.b, t), alpha);
            slot.color.a = lerp(slot.color.a, lerp(a.a, b.a, t), alpha);
        }
        // A switch holds from its key on; before the first key the slot keeps what it shows.
        if (!tl.attachment.empty() && time >= tl.attachment.front().time) {
            const std::string& name = tl.attachment[locate(tl.attachment, time).first].name;
            if (name.empty())
                slot.attachment = nullptr;
            else if (!slot.attachment || slot.attachment->name() != name)
                slot.attachment = skeleton.getAttachment(tl.slot, name);
        }
    }
}

void Animation::collectEvents(double from, double to, bool includeEnd, std::vector<SkeletonEvent>& out) const {
    // The start is inclusive and the end normally exclusive, so adjoining ranges such as 0 to 0.5
    // and 0.5 to 1 deliver an event at 0.5 once, in the second.
    auto it = std::lower_bound(events.begin(), events.end(), from,
                               [](const SkeletonEvent& e, double t) { return e.time < t; });
    for (; it != events.end(); ++it) {
        if (it->time < to || (includeEnd && it->time == to))
            out.push_back(*it);
        else
            break;
    }
}

} // namespace rt
