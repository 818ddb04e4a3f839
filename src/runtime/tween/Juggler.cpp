/*
 * Holds the animatables that receive the frame's seconds and finds, removes or kills them by
 * target. Removal only empties a slot, and advanceTime erases empty slots after its loop, so
 * indexes hold while callbacks add and remove. animationsOf, removeTweens and containsTweens look
 * at direct items only; allOf goes through collect and so reaches into timelines as well.
 */
#include "runtime/tween/Juggler.h"

#include <algorithm>

namespace rt {

void Juggler::add(std::shared_ptr<Animatable> animation) {
    if (!animation || contains(animation.get()))
        return;
    animation->home_ = handle_;
    items_.push_back(std::move(animation));
}

void Juggler::remove(const Animatable* animation) {
    for (auto& a : items_)
        if (a.get() == animation) {
            // Without a home, a later restart does not put the animation back here.
            a->home_.reset();
            a = nullptr; // compacted after the frame
        }
}

bool Juggler::contains(const Animatable* animation) const {
    return std::any_of(items_.begin(), items_.end(), [&](const auto& a) { return a.get() == animation; });
}

std::vector<std::shared_ptr<Animatable>> Juggler::animationsOf(const void* target) const {
    std::vector<std::shared_ptr<Animatable>> found;
    for (const auto& a : items_)
        if (a && target && a->target() == target)
            found.push_back(a);
    return found;
}

void Juggler::removeTweens(const void* target) {
    if (!target)
        return;
    for (auto& a : items_)
        if (a && a->target() == target) {
            a->home_.reset();
            a = nullptr;
        }
}

bool Juggler::containsTweens(const void* target) const {
    return target &&
           std::any_of(items_.begin(), items_.end(), [&](const auto& a) { return a && a->target() == target; });
}

void Juggler::purge() {
    for (auto& a : items_)
        if (a) {
            a->home_.reset();
            a = nullptr;
        }
}

std::shared_ptr<Tween> Juggler::tween(const void* target, double time, EaseFn ease) {
    auto t = std::make_shared<Tween>(target, time, ease);
    add(t);
    return t;
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> call, double delay) {
    auto d = std::make_shared<DelayedCall>(std::move(call), delay);
    add(d);
    return d;
}

std::vector<std::shared_ptr<Animatable>> Juggler::allOf(const void* target) const {
    std::vector<std::shared_ptr<Animatable>> found;
    if (!target)
        return found;
    for (const auto& a : items_)
        if (a && !a->isKilled())
            a->collect(target, found);
    return found;
}

void Juggler::killTweensOf(const void* target) {
    // Only sets the flag; a direct item keeps its slot until advanceTime drops it.
    for (const auto& a : allOf(target))
        a->kill();
}

template <class Names> void Juggler::killNamed(const void* target, const Names& names) {
    // Only tweens have named properties to stop, so other animatables found for the target are
    // passed over.
    for (const auto& a : allOf(target))
        if (auto* t = dynamic_cast<Tween*>(a.get()))
            t->killProperties(names);
}

void Juggler::killTweensOf(const void* target, std::initializer_list<std::string_view> names) {
    killNamed(target, names);
}

void Juggler::killTweensOf(const void* target, const std::vector<std::string>& names) {
    killNamed(target, names);
}

bool Juggler::isTweening(const void* target) const {
    const auto found = allOf(target);
    // An item finished between frames still sits in its slot, so completion is checked here.
    return std::any_of(found.begin(), found.end(), [](const auto& a) { return !a->isComplete() && !a->isKilled(); });
}

void Juggler::advanceTime(double seconds) {
    elapsed_ += seconds;
    // Animations added while advancing start with the next frame.
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Holds its own reference, since a callback may remove the item or make items_ reallocate.
        std::shared_ptr<Animatable> a = items_[i];
        if (!a)
            continue;
        if (!a->isComplete())
            a->advance(seconds);
        // The slot is compared again because a callback may have emptied it. home_ stays set here,
        // which lets restart bring a completed item back.
        if ((a->isComplete() || a->isKilled()) && i < items_.size() && items_[i] == a)
            items_[i] = nullptr;
    }
    std::erase_if(items_, [](const auto& a) { return !a; });
}

std::size_t Juggler::size() const {
    // Slots emptied since the last compaction do not count.
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](const auto& a) { return a != nullptr; }));
}

} // namespace rt
