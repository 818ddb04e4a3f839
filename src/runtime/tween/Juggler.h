// Advances animatables by the frame's seconds and drops them once complete or killed.
#pragma once

#include "runtime/tween/Animatable.h"
#include "runtime/tween/DelayedCall.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenVars.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Juggler {
public:
    Juggler() = default;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    void add(std::shared_ptr<Animatable> animation);
    void remove(const Animatable* animation);
    bool contains(const Animatable* animation) const;
    // Every animation acting on the target, in the order they were added.
    std::vector<std::shared_ptr<Animatable>> animationsOf(const void* target) const;
    void removeTweens(const void* target);
    bool containsTweens(const void* target) const;
    void purge();

    // Shorthands that make, add and return.
    std::shared_ptr<Tween> tween(const void* target, double time, EaseFn ease = ease::linear);
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> call, double delay);
    // Tweens made from a record (see Tween::to), added.
    template <class O> std::shared_ptr<Tween> to(const std::shared_ptr<O>& target, double time, const TweenVars& vars) {
        return added(Tween::to(target, time, vars));
    }
    template <class O>
    std::shared_ptr<Tween> from(const std::shared_ptr<O>& target, double time, const TweenVars& vars) {
        return added(Tween::from(target, time, vars));
    }
    template <class O>
    std::shared_ptr<Tween> fromTo(const std::shared_ptr<O>& target, double time, const TweenVars& fromVars,
                                  const TweenVars& toVars) {
        return added(Tween::fromTo(target, time, fromVars, toVars));
    }
    std::shared_ptr<Tween> to(const void* target, double time, const TweenVars& vars) {
        return added(Tween::to(target, time, vars));
    }

    // Tweens and delayed calls of the target, also those inside timelines, in the order found.
    std::vector<std::shared_ptr<Animatable>> allOf(const void* target) const;
    // Kills every animation of the target, also inside timelines.
    void killTweensOf(const void* target);
    // Stops the named properties in every tween of the target (see Tween::killProperties).
    void killTweensOf(const void* target, std::initializer_list<std::string_view> names);
    void killTweensOf(const void* target, const std::vector<std::string>& names);
    // True while an animation of the target runs, also inside a timeline.
    bool isTweening(const void* target) const;

    void advanceTime(double seconds);
    double elapsedTime() const { return elapsed_; }
    std::size_t size() const;

private:
    std::shared_ptr<Tween> added(std::shared_ptr<Tween> t) {
        add(t);
        return t;
    }
    template <class Names> void killNamed(const void* target, const Names& names);

    std::vector<std::shared_ptr<Animatable>> items_;
    double elapsed_ = 0;
    // What animatables hold to find their way back here while the juggler lives.
    std::shared_ptr<Juggler*> handle_ = std::make_shared<Juggler*>(this);
};

} // namespace rt
