/*
 * Runs a skeleton-drawn gem through rest, idle and death. Setup poses the animation and, on the
 * board, arms a timer; when it fires, "idle" plays once and the timer is armed again. Playing
 * another animation through play() cancels that cycle, and nothing in play() restarts it. The
 * timer callback uses a raw this, so cleanup and the destructor both clear it.
 */
#include "pwk/view/game/gems/VGemPWKSkeletal.h"

#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"

#include <optional>

namespace pwk {

VGemPWKSkeletal::~VGemPWKSkeletal() {
    if (idleTimeout)
        rt::Loop::current().clearTimer(idleTimeout);
}

// The idle setup comes last because it needs the animation to exist; being virtual, it lets a skin
// choose another way to rest.
void VGemPWKSkeletal::setup(match3::Grid& g, match3::VCGem& vc, match3::Gem& model) {
    VGemPWK::setup(g, vc, model);
    setupIdle();
}

void VGemPWKSkeletal::cleanup() {
    cancelIdle();
    if (animation)
        animation->setEnabled(false);
    VGemPWK::cleanup();
}

std::shared_ptr<orvane::SkeletalAnimation>
VGemPWKSkeletal::createAnimationFrom(std::shared_ptr<const rt::SkeletonData> data) {
    if (!data)
        return nullptr;
    auto asset = std::make_shared<orvane::SkeletalAsset>(std::string(), std::move(data), std::nullopt);
    auto made = std::make_shared<orvane::SkeletalAnimation>(asset, nullptr);
    made->setScale(SCALE());
    return made;
}

std::shared_ptr<rt::DisplayObject> VGemPWKSkeletal::createSkeletalDisplay(const std::string& name) {
    animation = createAnimationFrom(crun ? VCGemPWK::gridSkeletalOf(*crun, name) : nullptr);
    return animation;
}

double VGemPWKSkeletal::durationOf(const std::string& name) const {
    return animation ? animation->getDuration(name) : 0;
}

void VGemPWKSkeletal::play(const std::string& name, bool loop) {
    cancelIdle();
    if (!animation)
        return;
    // A resting animation is switched off, so it must be enabled before it can play.
    if (!animation->enabled())
        animation->setEnabled(true);
    if (animation->hasAnimation(name))
        animation->play(name, loop, 0);
}

void VGemPWKSkeletal::setupIdle() {
    if (!animation || !animation->hasAnimation("idle"))
        return;
    animation->setToFrame("idle");
    if (isAnimated)
        delayIdle();
}

void VGemPWKSkeletal::cancelIdle() {
    if (idleTimeout)
        rt::Loop::current().clearTimer(idleTimeout);
    idleTimeout = 0;
}

void VGemPWKSkeletal::delayIdle() {
    cancelIdle();
    if (!animation)
        return;
    // The negative start value means not measured yet; the length is read once and kept.
    if (idleDuration < 0)
        idleDuration = animation->getDuration("idle");
    // The rest is random, from 2 s up, and is added to the idle length because the timer starts
    // together with the animation. A 1.5 s idle and a draw of 0.5 give 1000 × (1.5 + 3.5) = 5000
    // ms.
    const double rest = 2 + 3 * (vcgem ? vcgem->viewRandom.next() : 0.5);
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    idleTimeout = rt::Loop::current().setTimeout(1000 * (idleDuration + rest), [weak, this] {
        if (weak.expired())
            return;
        // This timer has fired, so its id is forgotten before a new one is armed.
        idleTimeout = 0;
        playIdleAndRepeat();
    });
}

void VGemPWKSkeletal::playIdleAndRepeat() {
    if (!animation)
        return;
    animation->playAndDisable("idle");
    delayIdle();
}

void VGemPWKSkeletal::playInForeground(const std::string& name, double duration) {
    moveToForeground();
    play(name);
    removeAfterTime(duration);
}

// The push and the releases share one delay, so the gems are shoved as the first victims go. The
// returned timeline covers the releases, not the length of the animation.
std::shared_ptr<rt::Animatable> VGemPWKSkeletal::playDeathByDistance(const std::string& name, double duration,
                                                                     double delay, double speed, double force) {
    playInForeground(name, duration);
    if (force > 0)
        explodeAfter(force, delay);
    return getKillByDistanceTimeline(delay, speed);
}

} // namespace pwk
