// What an animating view operation hands back: a tween to wait for, a promise to wait for, or
// nothing (the caller goes on at once).
#pragma once

#include "orvane/promise/Promise.h"
#include "runtime/tween/Animatable.h"

#include <memory>

namespace match3 {

struct PlayResult {
    std::shared_ptr<rt::Animatable> tween;
    orvane::Promise<void> promise;

    static PlayResult none() { return {}; }
    static PlayResult of(std::shared_ptr<rt::Animatable> tween) { return {std::move(tween), {}}; }
    static PlayResult of(orvane::Promise<void> promise) { return {nullptr, std::move(promise)}; }

    bool isTween() const { return tween != nullptr; }
    bool isPromise() const { return !tween && promise.valid(); }
    bool isNone() const { return !tween && !promise.valid(); }
};

} // namespace match3
