/*
 * Logs each call to the rating extension and answers queries from flags the test set. Showing a
 * dialog uses up one scripted answer and dispatches it from a loop timer, unless the object is
 * gone by then.
 */
#include "testing/runtime/native/ScriptedNativeRater.h"

#include "runtime/loop/Loop.h"

#include <algorithm>

namespace rt {

std::size_t ScriptedNativeRater::count(const std::string& call) const {
    // Arguments are part of the entry, so "setAutoPrompt" alone does not match "setAutoPrompt
    // true".
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

bool ScriptedNativeRater::isSupported() {
    calls_.emplace_back("isSupported");
    return supported_;
}

void ScriptedNativeRater::setup(const std::string& appId, const std::string& platform) {
    calls_.push_back("setup " + appId + " " + platform);
}

void ScriptedNativeRater::setAutoPrompt(bool on) {
    calls_.push_back(std::string("setAutoPrompt ") + (on ? "true" : "false"));
}

void ScriptedNativeRater::appLaunched() {
    calls_.emplace_back("appLaunched");
}

void ScriptedNativeRater::setMessage(const std::string& message) {
    calls_.push_back("setMessage " + message);
}

void ScriptedNativeRater::setTitle(const std::string& title) {
    calls_.push_back("setTitle " + title);
}

void ScriptedNativeRater::show() {
    calls_.emplace_back("show");
    if (answers_.empty())
        return;
    // The answer is bound to this dialog now, so with delays of 50 and 10 ms for two dialogs shown
    // together, the second is answered first.
    const Scripted next = answers_.front();
    answers_.pop_front();
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(next.delayMs, [this, life, answer = next.answer] {
        if (!life.expired())
            dispatchAnswer(answer);
    });
}

bool ScriptedNativeRater::isInAppReviewAvailable() {
    calls_.emplace_back("isInAppReviewAvailable");
    return inAppReview_;
}

void ScriptedNativeRater::requestInAppReview() {
    calls_.emplace_back("requestInAppReview");
}

} // namespace rt
