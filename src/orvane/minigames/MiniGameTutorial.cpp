/*
 * Runs a tutorial step from merged options to a recorded completion. trigger refuses steps that
 * are complete or whose requirements are not, then passes to show, which settles the options,
 * hands them to the UI host and returns the step's own promise. Two promises are in play: the
 * host's settles when the step has appeared and leads to complete, while the overlay's belongs to
 * the step and is what scripts chain on. complete and isComplete share the record inside the
 * member data, which record creates on demand.
 */
#include "orvane/minigames/MiniGameTutorial.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameTutorial.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"

#include <stdexcept>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameTutorial"));
    return log;
}

} // namespace

MiniGameTutorial::MiniGameTutorial(MiniGame* game, bool testing) : MiniGameController(game), _testing(testing) {
    _defaults.text = std::string();
    _defaults.triggerDelay = 0.2;
    _defaults.overlay = true;
    _defaults.complete = true;
    _defaults.completeRemote = false;
    _defaults.skip = TutorialOptions::BUTTON;
    _defaults.skipDelay = 30;
    _defaults.skipSecurity = true;
    _defaults.skipAutoHide = true;
    _defaults.waitForPromise = false;
}

MiniGameUI& MiniGameTutorial::host(const char* operation) const {
    auto* ui = dynamic_cast<MiniGameUI*>(game->ui.get());
    if (!ui)
        throw std::logic_error(std::string(operation) + ": the game has no shell UI host");
    return *ui;
}

Promise<Value> MiniGameTutorial::show(const std::string& id, const TutorialOptions& given) {
    log().debug("show:", id);
    TutorialOptions options = _defaults.over(given);
    if (options.onStart)
        options.onStart();
    // The functions are called after onStart has run, so they can return objects that onStart
    // created. They are cleared once called, and the overlay receives the finished values. The
    // target goes first because the default trigger below is derived from it.
    if (options.targetFn) {
        options.target = options.targetFn();
        options.targetFn = nullptr;
    }
    if (options.triggerFn) {
        options.trigger = options.triggerFn();
        options.triggerFn = nullptr;
    }
    if ((!options.trigger || options.trigger->isNone()) && options.target && !options.target->empty()) {
        // A single display object ends the step when tapped; anything else ends nothing by itself.
        const auto* single = options.target->size() == 1
                                 ? std::get_if<std::shared_ptr<rt::DisplayObject>>(&options.target->front().value)
                                 : nullptr;
        options.trigger = single ? TutorialTrigger(*single) : TutorialTrigger(*options.target);
    }
    if (!options.text || options.text->empty())
        options.text = game->lang.t("tutorial." + id, options.textParams);

    MiniGameUI& ui = host("show");
    // showTutorial has to come first: it creates the overlay when there is none and sets it up for
    // this step, and the next line then asks that overlay for the step's promise.
    Promise<Value> shown = ui.showTutorial(options);
    Promise<Value> step = ui.tutorial ? ui.tutorial->promise() : Promise<Value>::rejectedWith(Err::CANCELLED);
    // Completion hangs on the step having appeared, not on how it ends, so a step that is skipped
    // later is still recorded. The life token keeps the callback off a tutorial object that has
    // been destroyed.
    if (options.completes()) {
        std::weak_ptr<void> life = lifeToken();
        shown.then(
            [this, life, id](const Value&) {
                if (!life.expired())
                    complete(id);
            },
            [id](const Reason& reason) { log().warn("show:", id, "not shown", reason.toString()); });
    }
    if (options.skipHides()) {
        std::weak_ptr<void> life = lifeToken();
        step.otherwise([this, life](const Reason&) {
            if (!life.expired())
                hide();
        });
    }
    return step;
}

// Completion is tested before the requirements, so a finished step rejects with CANCELLED even
// when its requirements are unmet.
Promise<Value> MiniGameTutorial::trigger(const std::string& id, const TutorialOptions& options) {
    if (isComplete(id)) {
        log().debug("trigger:", id, "already complete");
        return Promise<Value>::rejectedWith(Err::CANCELLED);
    }
    if (isValid(id, options))
        return show(id, options);
    log().debug("trigger:", id, "not valid");
    return Promise<Value>::rejectedWith(NOT_READY);
}

MiniGameTutorial::StepFn MiniGameTutorial::showFn(const std::string& id, const TutorialOptions& options) {
    return [this, id, options] { return show(id, options); };
}

// The options are copied into the function, but the completion and requirement checks run when it
// is called, so a script can be built before its earlier steps are done. It holds a plain this, so
// the tutorial must outlive it.
MiniGameTutorial::StepFn MiniGameTutorial::triggerFn(const std::string& id, const TutorialOptions& options) {
    return [this, id, options] { return trigger(id, options); };
}

Promise<bool> MiniGameTutorial::hide() {
    return host("hide").hideTutorial();
}

MiniGameTutorial::StepFn MiniGameTutorial::wait(double seconds, Value value) {
    return [seconds, value] { return Promise<Value>::resolvedWith(value).wait(seconds * 1000); };
}

MiniGameTutorial::StepFn MiniGameTutorial::hideFor(double seconds, Value value) {
    return [this, seconds, value] {
        return hide().then([seconds, value](bool) { return Promise<Value>::resolvedWith(value).wait(seconds * 1000); });
    };
}

// Repairs as it reads: data that is not an object, or a missing completion entry, is replaced by
// an empty object, so isComplete can alter the member data too. Needs game->member to be set.
Value& MiniGameTutorial::record() {
    Value& data = game->member->getMemberData();
    if (!data.is_object())
        data = Value::object();
    Value& completed = data[DATA_KEY];
    if (!completed.is_object())
        completed = Value::object();
    return completed;
}

void MiniGameTutorial::complete(const std::string& id) {
    if (!game->member || !game->member->hasMe())
        return;
    Value& completed = record();
    // Tests for presence and not with isComplete, because isComplete is false for every step in
    // testing mode, and the step would then be tracked and saved again at each showing.
    if (completed.contains(id)) {
        log().warn("complete:", id, "already completed");
        return;
    }
    completed[id] = 1;
    trackEvent(id);
    game->save().otherwise([](const Reason& reason) { log().warn("complete: save failed", reason.toString()); });
}

void MiniGameTutorial::uncomplete(const std::string& id) {
    if (!game->member)
        return;
    record().erase(id);
    game->save().otherwise([](const Reason& reason) { log().warn("uncomplete: save failed", reason.toString()); });
}

bool MiniGameTutorial::isComplete(const std::string& id) {
    if (_testing || !game->member || !game->member->hasMe())
        return false;
    const Value& completed = record();
    const auto found = completed.find(id);
    if (found == completed.end())
        return false;
    // complete writes 1, but other forms are read too: true, a non-zero number, a non-empty
    // string, and an array or object count as complete; false, 0, an empty string and null do not.
    const Value& v = *found;
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number())
        return v.get<double>() != 0;
    if (v.is_string())
        return !v.get<std::string>().empty();
    return !v.is_null();
}

bool MiniGameTutorial::isValid(const std::string&, const TutorialOptions& options) {
    if (!options.required)
        return true;
    for (const std::string& needed : *options.required)
        if (!isComplete(needed))
            return false;
    return true;
}

void MiniGameTutorial::trackEvent(const std::string& id) {
    if (const auto& analytics = game->external()->analytics())
        analytics->event(ANALYTICS_CATEGORY, id);
}

} // namespace orvane
