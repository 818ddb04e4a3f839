// Advances animatables by the frame's seconds and drops them once complete.
#pragma once

#include "runtime/tween/Animatable.h"
#include "runtime/tween/DelayedCall.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Tween.h"

#include <memory>
#include <vector>

namespace rt {

class Juggler {
public:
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

    void advanceTime(double seconds);
    double elapsedTime() const { return elapsed_; }
    std::size_t size() const;

private:
    std::vector<std::shared_ptr<Animatable>> items_;
    double elapsed_ = 0;
};

} // namespace rt
