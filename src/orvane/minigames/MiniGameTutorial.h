// Runs tutorial steps: each is handed to the UI host's tutorial overlay and ends by its trigger or
// its skip. Steps chain into scripts through their promises; the game's scripts subclass this. A
// step counts as complete once it has been shown; completions live in the member data under
// "tutorial" (step id: 1), and each first one is reported to analytics and saved.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/minigames/view/TutorialOptions.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <functional>
#include <string>

namespace orvane {

class MiniGameUI;

class MiniGameTutorial : public MiniGameController {
public:
    using StepFn = std::function<Promise<Value>()>;

    static constexpr const char* DATA_KEY = "tutorial";
    static constexpr const char* ANALYTICS_CATEGORY = "tutorial";
    static constexpr std::string_view NOT_READY = "notReady";

    // With testing set, no step counts as complete, so every step shows again.
    explicit MiniGameTutorial(MiniGame* game, bool testing = false);

    // Starts the step whatever its completion; the step's promise.
    virtual Promise<Value> show(const std::string& id, const TutorialOptions& options = {});
    // Shows the step unless it is complete ("cancelled") or its requirements are not ("notReady").
    virtual Promise<Value> trigger(const std::string& id, const TutorialOptions& options = {});
    StepFn showFn(const std::string& id, const TutorialOptions& options = {});
    StepFn triggerFn(const std::string& id, const TutorialOptions& options = {});
    // The overlay off; at once when nothing is shown.
    virtual Promise<bool> hide();
    // A function that waits the seconds, then gives the value.
    StepFn wait(double seconds, Value value = true);
    // A function that hides, then waits as wait.
    StepFn hideFor(double seconds, Value value = true);

    // Records the step (once: a second time only warns); nothing before the member exists.
    virtual void complete(const std::string& id);
    virtual void uncomplete(const std::string& id);
    virtual bool isComplete(const std::string& id);
    virtual bool isValid(const std::string& id, const TutorialOptions& options);
    virtual void trackEvent(const std::string& id);

    // The step option defaults, under every step's options.
    TutorialOptions& defaults() { return _defaults; }
    bool testing() const { return _testing; }

protected:
    // The member data's completion record, replaced by {} when it is not an object.
    Value& record();
    MiniGameUI& host(const char* operation) const;

    TutorialOptions _defaults;
    bool _testing;
};

} // namespace orvane
