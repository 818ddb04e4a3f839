// Sequencing, waiting and callback chaining on top of the tween core; views chain their
// animations with it. Times are in seconds.
#pragma once

#include "runtime/tween/Animatable.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace orvane {

class TweenUtils {
public:
    using AnimationPtr = std::shared_ptr<rt::Animatable>;
    using Callback = std::function<void()>;
    // Settings for a number tween (delay, ease, callbacks, extra properties), applied before
    // its update callback is set.
    using TweenOptions = std::function<void(rt::Tween&)>;

    TweenUtils() = delete;

    // A new timeline playing the animations one after another; null ones are skipped. The
    // parts leave the current loop's juggler, so they only play inside the timeline, and
    // the timeline joins it in their place.
    template <class... A> static std::shared_ptr<rt::Timeline> queue(A&&... animations) {
        return queueAll({AnimationPtr(std::forward<A>(animations))...});
    }
    static std::shared_ptr<rt::Timeline> queueAll(const std::vector<AnimationPtr>& animations);

    // A tween of `time` seconds that changes nothing, for timelines; null for 0 or less.
    static std::shared_ptr<rt::Tween> wait(double time);

    // Chains `callback` in front of what the event already calls: after onComplete(t, A) and
    // onComplete(t, B), completion runs B, A, then the tween's own callback. With `cleanup`
    // the added callback runs once and the previous one is put back; `keepOrder` runs the
    // previous callback first. With a null tween the callback runs at once and null is
    // returned. Events: "onStart", "onUpdate", "onRepeat", "onComplete".
    template <class A>
    static std::shared_ptr<A> on(std::string_view eventName, std::shared_ptr<A> tween, Callback callback,
                                 bool cleanup = false, bool keepOrder = false) {
        auto slot = eventSlot(eventName);
        if (!tween) {
            if (callback)
                callback();
            return nullptr;
        }
        chain(*tween, slot, std::move(callback), cleanup, keepOrder);
        return tween;
    }
    template <class A>
    static std::shared_ptr<A> onStart(std::shared_ptr<A> tween, Callback callback, bool cleanup = false,
                                      bool keepOrder = false) {
        return on("onStart", std::move(tween), std::move(callback), cleanup, keepOrder);
    }
    template <class A>
    static std::shared_ptr<A> onComplete(std::shared_ptr<A> tween, Callback callback, bool cleanup = false,
                                         bool keepOrder = false) {
        return on("onComplete", std::move(tween), std::move(callback), cleanup, keepOrder);
    }

    // Jumps every animation of the target in the current loop's juggler to its end, the
    // last added first; with `onlyActives` only those already running.
    static void completeTweensOf(const void* target, bool onlyActives = false);

    // A tween of `time` seconds on `reference`, added to the current loop's juggler, whose
    // updates call update(from + (to - from) * p) with p its progress by time, at most once
    // per `intervalS` seconds of the loop clock and always when p reaches 1. An onUpdate set
    // by the options is replaced.
    static std::shared_ptr<rt::Tween> tweenNumber(const void* reference, std::function<void(double)> update,
                                                  double from, double to, double time, const TweenOptions& options = {},
                                                  double intervalS = 0.02);

private:
    using Slot = std::function<void()> rt::Animatable::*;
    static Slot eventSlot(std::string_view eventName);
    static void chain(rt::Animatable& tween, Slot slot, Callback callback, bool cleanup, bool keepOrder);
};

} // namespace orvane
