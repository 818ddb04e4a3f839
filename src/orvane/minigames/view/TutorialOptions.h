// The options of one tutorial step: what the zone surrounds, what ends the step, how the player may
// skip it and what is recorded. Unset fields take the tutorial controller's defaults when the step
// starts (over), and the readers give the shell's defaults for a record used without them.
#pragma once

#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"
#include "runtime/display/Rectangle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace orvane {

// One element of a step's target: a display object (its stage bounds), a rectangle in stage
// pixels, a function asked when the zone is measured, or a value of another kind, which the zone
// cannot use.
struct TutorialTargetElement {
    using Fn = std::function<TutorialTargetElement()>;
    using Kind = std::variant<std::shared_ptr<rt::DisplayObject>, rt::Rectangle, Fn, Value>;

    TutorialTargetElement(rt::Rectangle rect) : value(rect) {}
    TutorialTargetElement(Fn fn) : value(std::move(fn)) {}
    TutorialTargetElement(Value other) : value(std::move(other)) {}
    template <class O>
    requires std::is_base_of_v<rt::DisplayObject, O> TutorialTargetElement(std::shared_ptr<O> object)
        : value(std::shared_ptr<rt::DisplayObject>(std::move(object))) {}

    Kind value;
};
using TutorialTarget = std::vector<TutorialTargetElement>;

// What ends a step: the text "tap" or "button", a display object whose tap ends it, a promise
// whose settlement ends it, or a target taken over as the trigger (which ends nothing by itself).
struct TutorialTrigger {
    using Kind =
        std::variant<std::monostate, std::string, std::shared_ptr<rt::DisplayObject>, Promise<Value>, TutorialTarget>;

    TutorialTrigger() = default;
    TutorialTrigger(std::string text) : value(std::move(text)) {}
    TutorialTrigger(const char* text) : value(std::string(text)) {}
    TutorialTrigger(Promise<Value> promise) : value(std::move(promise)) {}
    TutorialTrigger(TutorialTarget target) : value(std::move(target)) {}
    template <class O>
    requires std::is_base_of_v<rt::DisplayObject, O> TutorialTrigger(std::shared_ptr<O> object)
        : value(std::shared_ptr<rt::DisplayObject>(std::move(object))) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value); }
    bool isText(const char* text) const {
        const auto* held = std::get_if<std::string>(&value);
        return held && *held == text;
    }
    std::shared_ptr<rt::DisplayObject> object() const {
        const auto* held = std::get_if<std::shared_ptr<rt::DisplayObject>>(&value);
        return held ? *held : nullptr;
    }
    const Promise<Value>* promise() const { return std::get_if<Promise<Value>>(&value); }

    Kind value;
};

struct TutorialOptions {
    static constexpr const char* TAP = "tap";
    static constexpr const char* BUTTON = "button";

    // The step's text; when empty, the language text "tutorial." + id with textParams.
    std::optional<std::string> text;
    Value textParams;
    std::optional<TutorialTarget> target;
    // Asked once when the step starts, in place of target.
    std::function<TutorialTarget()> targetFn;
    std::optional<TutorialTrigger> trigger;
    // Asked once when the step starts, in place of trigger.
    std::function<TutorialTrigger()> triggerFn;
    // Seconds before a "tap" or "button" trigger is armed.
    std::optional<double> triggerDelay;
    // Run first when the step starts.
    std::function<void()> onStart;
    // Run once the step is shown; its promise delays the recording of completion.
    std::function<Promise<Value>()> onShow;
    std::optional<bool> overlay;
    std::optional<bool> complete;
    std::optional<bool> completeRemote;
    // "button", "tap", or anything else for no skip.
    std::optional<std::string> skip;
    std::optional<double> skipDelay;
    // Offer the skip even when the step has a trigger other than "tap" and "button".
    std::optional<bool> skipSecurity;
    std::optional<bool> skipAutoHide;
    // With a button as trigger: the step ends with the result of the button's own click.
    std::optional<bool> waitForPromise;
    // The step ids that must be complete before trigger shows the step.
    std::optional<std::vector<std::string>> required;

    // A new record: these, then every field set in given over them.
    TutorialOptions over(const TutorialOptions& given) const;

    double triggerDelayS() const { return triggerDelay.value_or(0.2); }
    bool overlayShown() const { return overlay.value_or(true); }
    bool completes() const { return complete.value_or(true) || completeRemote.value_or(false); }
    std::string skipKind() const { return skip.value_or(BUTTON); }
    double skipDelayS() const { return skipDelay.value_or(30); }
    bool skipSecured() const { return skipSecurity.value_or(true); }
    bool skipHides() const { return skipAutoHide.value_or(true); }
    bool waitsForPromise() const { return waitForPromise.value_or(false); }
    TutorialTrigger triggerOrNone() const { return trigger.value_or(TutorialTrigger()); }
};

inline TutorialOptions TutorialOptions::over(const TutorialOptions& given) const {
    TutorialOptions out = *this;
    auto take = [](auto& field, const auto& value) {
        if (value)
            field = value;
    };
    take(out.text, given.text);
    if (!given.textParams.is_null())
        out.textParams = given.textParams;
    take(out.target, given.target);
    take(out.targetFn, given.targetFn);
    take(out.trigger, given.trigger);
    take(out.triggerFn, given.triggerFn);
    take(out.triggerDelay, given.triggerDelay);
    take(out.onStart, given.onStart);
    take(out.onShow, given.onShow);
    take(out.overlay, given.overlay);
    take(out.complete, given.complete);
    take(out.completeRemote, given.completeRemote);
    take(out.skip, given.skip);
    take(out.skipDelay, given.skipDelay);
    take(out.skipSecurity, given.skipSecurity);
    take(out.skipAutoHide, given.skipAutoHide);
    take(out.waitForPromise, given.waitForPromise);
    take(out.required, given.required);
    return out;
}

} // namespace orvane
