/*
 * Builds timelines and tweens on the current loop's juggler and layers extra callbacks onto an
 * animation's event slots. Chaining moves the slot's present callback into a Chain and puts a
 * Dispatcher in its place, so repeated calls nest, the newest outermost. Number tweens work
 * through their own onUpdate slot, which reads the tween's progress and limits how often the
 * caller's function runs.
 */
#include "orvane/utils/TweenUtils.h"

#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"

#include <stdexcept>
#include <string>

namespace orvane {

namespace {

// What wait tweens act on: nothing, but a real address so they look like any other tween.
const char kNothing = 0;

// The owner is a raw pointer because the Chain lives inside the owner's own slot; a shared pointer
// there would keep the animation alive forever.
struct Chain {
    rt::Animatable* owner;
    std::function<void()> rt::Animatable::*slot;
    std::function<void()> added;
    std::function<void()> previous;
    bool cleanup;
    bool keepOrder;
    bool spent = false;
};

// Kept to one shared pointer so the tween core's copy-before-call stays cheap.
struct Dispatcher {
    std::shared_ptr<Chain> chain;

    void operator()() const {
        const auto c = chain; // the slot may be reassigned below, destroying this object
        if (c->spent) {
            if (c->previous)
                c->previous();
            return;
        }
        // Marked before any callback runs, so if the event fires again from inside one, the added
        // callback is not repeated.
        if (c->cleanup)
            c->spent = true;
        if (c->keepOrder && c->previous)
            c->previous();
        if (c->added)
            c->added();
        if (c->cleanup) {
            // Put the previous callback back only if nothing was chained on top of us since;
            // otherwise we stay in the chain as a pass-through.
            auto& slot = c->owner->*c->slot;
            const auto* self = slot.target<Dispatcher>();
            // Copied, not moved, because the previous callback may still have to run below.
            if (self && self->chain == c)
                slot = c->previous;
        }
        if (!c->keepOrder && c->previous)
            c->previous();
    }
};

// Held by the tween's own onUpdate, hence the raw tween pointer, which avoids an ownership cycle.
struct NumberState {
    rt::Tween* tween;
    rt::Loop* loop;
    std::function<void(double)> update;
    double from;
    double to;
    double intervalMs;
    double last;
};

} // namespace

std::shared_ptr<rt::Timeline> TweenUtils::queueAll(const std::vector<AnimationPtr>& animations) {
    auto& juggler = rt::Loop::current().juggler();
    auto timeline = std::make_shared<rt::Timeline>();
    for (const auto& a : animations) {
        if (!a)
            continue;
        juggler.remove(a.get());
        timeline->append(a);
    }
    juggler.add(timeline);
    return timeline;
}

std::shared_ptr<rt::Tween> TweenUtils::wait(double time) {
    // Written as a negation so that NaN also gives null.
    if (!(time > 0))
        return nullptr;
    return std::make_shared<rt::Tween>(&kNothing, time);
}

// on() calls this before it looks at the tween, so an unknown name throws even when the tween is
// null.
TweenUtils::Slot TweenUtils::eventSlot(std::string_view eventName) {
    if (eventName == "onComplete")
        return &rt::Animatable::onComplete;
    if (eventName == "onStart")
        return &rt::Animatable::onStart;
    if (eventName == "onUpdate")
        return &rt::Animatable::onUpdate;
    if (eventName == "onRepeat")
        return &rt::Animatable::onRepeat;
    throw std::logic_error("on: unknown tween event \"" + std::string(eventName) + "\"");
}

void TweenUtils::chain(rt::Animatable& tween, Slot slot, Callback callback, bool cleanup, bool keepOrder) {
    auto& current = tween.*slot;
    auto c = std::make_shared<Chain>(Chain{&tween, slot, std::move(callback), std::move(current), cleanup, keepOrder});
    current = Dispatcher{std::move(c)};
}

void TweenUtils::completeTweensOf(const void* target, bool onlyActives) {
    const auto found = rt::Loop::current().juggler().animationsOf(target);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        const auto& a = *it;
        // Tested at each animation's turn, so one already completed by an earlier finish() is
        // skipped.
        if (a->isComplete() || (onlyActives && !a->isRunning()))
            continue;
        a->finish();
    }
}

std::shared_ptr<rt::Tween> TweenUtils::tweenNumber(const void* reference, std::function<void(double)> update,
                                                   double from, double to, double time, const TweenOptions& options,
                                                   double intervalS) {
    auto& loop = rt::Loop::current();
    auto tween = std::make_shared<rt::Tween>(reference, time);
    if (options)
        options(*tween);
    auto state = std::make_shared<NumberState>(
        NumberState{tween.get(), &loop, std::move(update), from, to, intervalS * 1000, loop.now()});
    tween->onUpdate = [state] {
        const double p = state->tween->ratio();
        const double now = state->loop->now();
        // The gap must exceed the interval: at 0.02 s, an update 20 ms after the last is skipped
        // and one at 21 ms passes. Reaching 1 bypasses the limit so the end value is delivered.
        if (now - state->last > state->intervalMs || p >= 1) {
            state->last = now;
            if (state->update)
                state->update(state->from + (state->to - state->from) * p);
        }
    };
    loop.juggler().add(tween);
    return tween;
}

} // namespace orvane
