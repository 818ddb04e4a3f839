// A skeleton as read from its document: bones (parents first), slots in draw order, skins of
// attachments (the first is "default"), event names and animations in the document's order.
// Shared read-only by every skeleton posed from it.
#pragma once
#include "runtime/skeleton/Animation.h"
#include "runtime/skeleton/BoneData.h"
#include "runtime/skeleton/EventData.h"
#include "runtime/skeleton/Skin.h"
#include "runtime/skeleton/SlotData.h"
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace rt {

class SkeletonData {
public:
    SkeletonData() = default;
    // Events and animations point into the data, so it stays where it was made.
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::deque<EventData> events;
    std::vector<std::shared_ptr<Animation>> animations;

    // -1 or null when there is none of that name.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const EventData* findEvent(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    const Skin* defaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }
};

} // namespace rt
