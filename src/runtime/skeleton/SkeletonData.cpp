/*
 * Finds the parts of a skeleton by name with a linear search in stored order, so the first of
 * several equal names wins. Bones and slots are answered as indices, the rest as pointers that the
 * data continues to own.
 */
#include "runtime/skeleton/SkeletonData.h"

#include <algorithm>

namespace rt {

namespace {

// Each nameOf returns a reference, which spares a string copy per item compared.
template <class C, class F> int indexOf(const C& items, std::string_view name, F nameOf) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return nameOf(item) == name; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

} // namespace

int SkeletonData::findBone(std::string_view name) const {
    return indexOf(bones, name, [](const BoneData& b) -> const std::string& { return b.name; });
}

int SkeletonData::findSlot(std::string_view name) const {
    return indexOf(slots, name, [](const SlotData& s) -> const std::string& { return s.name; });
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    const int i = indexOf(skins, name, [](const Skin& s) -> const std::string& { return s.name; });
    // Points into the vector itself, so adding skins later may invalidate it.
    return i < 0 ? nullptr : &skins[static_cast<std::size_t>(i)];
}

const EventData* SkeletonData::findEvent(std::string_view name) const {
    const int i = indexOf(events, name, [](const EventData& e) -> const std::string& { return e.name; });
    return i < 0 ? nullptr : &events[static_cast<std::size_t>(i)];
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    const int i = indexOf(animations, name, [](const auto& a) -> const std::string& { return a->name(); });
    // Points at the animation object, not at the vector's element, so it survives growth of the
    // list.
    return i < 0 ? nullptr : animations[static_cast<std::size_t>(i)].get();
}

} // namespace rt
