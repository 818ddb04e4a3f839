/*
 * Wraps a skeleton display with lookups by animation name, so that playing, queueing and waiting
 * first check the name against an index built in the constructor. Time advances only while the
 * display is on the clock, which setEnabled controls. Sound events from the animation state are
 * mapped to the asset's sounds and handed to the player. Delayed callbacks hold the display
 * weakly, so they do not prolong its life, but this requires the object to be owned by a
 * shared_ptr. Disposal takes it off the clock and drops the event listener before the base class
 * is torn down.
 */
#include "orvane/scene/skeletal/SkeletalAnimation.h"

#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "orvane/scene/skeletal/SkeletalUtils.h"
#include "orvane/sound/FxPlayer.h"
#include "runtime/loop/Loop.h"
#include "runtime/skeleton/Animation.h"
#include "runtime/skeleton/MixTable.h"
#include "runtime/skeleton/SkeletonEvent.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <stdexcept>

namespace orvane {

namespace {

Log& logger() {
    static Log& log = Log::use(LogClass("orvane.scene.skeletal.SkeletalAnimation"));
    return log;
}

// Checks the asset while the base class is being constructed, so a bad asset throws before any
// member of this class exists.
std::shared_ptr<const rt::SkeletonData> dataOf(const std::shared_ptr<SkeletalAsset>& asset) {
    if (!asset || !asset->skeletonData)
        throw std::logic_error("SkeletalAnimation: the asset has no skeleton data");
    return asset->skeletonData;
}

constexpr std::string_view kSoundPrefix = "sound_";

} // namespace

// The base is initialised first and reads the asset parameter; only then is the parameter moved
// into the member. From there on the parameter is empty, which is why the body goes through
// this->asset.
SkeletalAnimation::SkeletalAnimation(std::shared_ptr<SkeletalAsset> asset, std::shared_ptr<FxPlayer> game)
    : rt::SkeletonDisplay(dataOf(asset), std::make_shared<rt::MixTable>(dataOf(asset))), game(std::move(game)),
      asset(std::move(asset)) {
    animations = this->asset->getAnimationNames();
    // The index holds plain pointers into the skeleton data and must not outlive it. If two
    // animations share a name, emplace keeps the first.
    for (const auto& animation : data().animations)
        availableAnimations_.emplace(animation->name(), animation.get());
    // The listener captures this directly, so dispose needs the id to remove it.
    eventId_ = state().onEvent.add([this](int, const rt::SkeletonEvent& event) { onSoundEvent(event); });
}

SkeletalAnimation::~SkeletalAnimation() = default;

// Gives the callbacks an owner to refer to weakly. It throws when no shared_ptr owns the object,
// which includes calls made from the constructor.
std::shared_ptr<SkeletalAnimation> SkeletalAnimation::self() {
    auto base = weak_from_this().lock();
    if (!base)
        throw std::logic_error("SkeletalAnimation: the display must be held by a shared_ptr");
    return std::static_pointer_cast<SkeletalAnimation>(base);
}

void SkeletalAnimation::onSoundEvent(const rt::SkeletonEvent& event) {
    if (!event.data)
        return;
    const std::string& name = event.data->name;
    if (!name.starts_with(kSoundPrefix))
        return;
    // "sound_hit" gives the key "hit". The key is a view into the event's name, and the map's
    // transparent comparison looks it up without building a string.
    const std::string_view key = std::string_view(name).substr(kSoundPrefix.size());
    // A missing sound table, like a missing key below, is only logged, so the animation plays on.
    if (!asset || !asset->sounds) {
        logger().debug("onEvent: no sounds defined for", asset ? asset->path : std::string());
        return;
    }
    const auto found = asset->sounds->find(key);
    if (found == asset->sounds->end()) {
        logger().debug("onEvent:", name, "sound not found", key);
        return;
    }
    if (game)
        game->playFx(found->second);
}

bool SkeletalAnimation::hasAnimation(std::string_view name) const {
    return availableAnimations_.find(name) != availableAnimations_.end();
}

const rt::Animation* SkeletalAnimation::getAnimation(std::string_view name) const {
    const auto found = availableAnimations_.find(name);
    return found == availableAnimations_.end() ? nullptr : found->second;
}

double SkeletalAnimation::getDuration(std::string_view name) const {
    const rt::Animation* animation = getAnimation(name);
    return animation ? animation->duration() : 0;
}

// Applies the animation at time 0 straight to the skeleton, without going through the animation
// state, so the tracks are left as they were. The world transforms come last because they are
// derived from the pose set before.
void SkeletalAnimation::setToFrame(std::string_view name) {
    const rt::Animation* animation = getAnimation(name);
    if (!animation)
        return;
    animation->apply(skeleton(), 0, false);
    skeleton().update(0.01);
    skeleton().updateWorldTransform();
}

void SkeletalAnimation::play(std::string_view name, bool loop, int track) {
    if (hasAnimation(name))
        state().setAnimation(track, name, loop);
}

void SkeletalAnimation::queue(std::string_view name, bool loop, int track, double delay) {
    if (hasAnimation(name))
        state().addAnimation(track, name, loop, delay);
}

// An unknown name would never complete, so waiting for it would hang a chain; it counts as
// finished instead.
Promise<bool> SkeletalAnimation::then(const std::string& name, int track, int repeat) {
    if (!hasAnimation(name))
        return Promise<bool>::resolvedWith(true);
    return SkeletalUtils::skeletalThen(self(), name, track, repeat);
}

Promise<bool> SkeletalAnimation::after(const std::string& name, int track, int repeat) {
    if (!hasAnimation(name))
        return Promise<bool>::resolvedWith(true);
    return SkeletalUtils::skeletalAfter(self(), name, track, repeat);
}

// Two animations of 1.2 and 0.8 seconds give a tween of 2 seconds; an unknown name adds 0 and is
// skipped when played. The names are copied into the callback because playback begins when the
// tween starts, which may be after the caller's list is gone.
std::shared_ptr<rt::Tween> SkeletalAnimation::tween(const std::vector<std::string>& names) {
    double total = 0;
    for (const auto& name : names)
        total += getDuration(name);
    auto t = std::make_shared<rt::Tween>(this, total);
    t->onStart = [weak = std::weak_ptr<SkeletalAnimation>(self()), names] {
        if (auto display = weak.lock())
            display->playList(names);
    };
    rt::Loop::current().juggler().add(t);
    return t;
}

// The display is enabled at the call itself, before the tween starts.
std::shared_ptr<rt::Tween> SkeletalAnimation::tweenAndDisable(const std::vector<std::string>& names) {
    setEnabled(true);
    auto t = tween(names);
    t->onComplete = [weak = std::weak_ptr<SkeletalAnimation>(self())] {
        if (auto display = weak.lock())
            display->disableNextTurn();
    };
    return t;
}

Promise<bool> SkeletalAnimation::playAndDisable(const std::string& name) {
    setEnabled(true);
    play(name);
    // With an unknown name play does nothing and the wait resolves at once, so the display is
    // still disabled on the next turn.
    return then(name).then([weak = std::weak_ptr<SkeletalAnimation>(self())](bool) {
        if (auto display = weak.lock())
            display->disableNextTurn();
        return true;
    });
}

void SkeletalAnimation::playList(const std::vector<std::string>& names) {
    if (names.empty())
        return;
    play(names.front());
    for (std::size_t i = 1; i < names.size(); ++i)
        queue(names[i]);
}

// Goes through a zero timeout, so the display is not taken off the clock from within the callback
// that reports the end.
void SkeletalAnimation::disableNextTurn() {
    rt::Loop::current().setTimeout(0, [weak = std::weak_ptr<SkeletalAnimation>(self())] {
        if (auto display = weak.lock())
            display->disable();
    });
}

void SkeletalAnimation::disable() {
    setEnabled(false);
}

void SkeletalAnimation::setEnabled(bool value) {
    // Comparing with the current state keeps the display from being added to or removed from the
    // clock twice. Once disposed, only the flag changes.
    if (value != enabled_ && !isDisposed()) {
        if (value)
            addToClock();
        else
            removeFromClock();
    }
    enabled_ = value;
}

void SkeletalAnimation::dispose() {
    if (isDisposed())
        return;
    // Must come before the base dispose, because setEnabled leaves the clock alone once isDisposed
    // is true.
    setEnabled(false);
    state().onEvent.remove(eventId_);
    eventId_ = 0;
    asset.reset();
    rt::SkeletonDisplay::dispose();
}

} // namespace orvane
