// Test double of the rating extension: support and in-app review set by the test, the answer to
// each dialog scripted (delivered on the loop's clock), and a record of every call with its
// arguments.
#pragma once

#include "runtime/native/NativeRater.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class ScriptedNativeRater : public NativeRater {
public:
    explicit ScriptedNativeRater(bool supported = true) : supported_(supported) {}

    bool isSupported() override;
    void setup(const std::string& appId, const std::string& platform) override;
    void setAutoPrompt(bool on) override;
    void appLaunched() override;
    void setMessage(const std::string& message) override;
    void setTitle(const std::string& title) override;
    void show() override;
    bool isInAppReviewAvailable() override;
    void requestInAppReview() override;

    void setInAppReview(bool available) { inAppReview_ = available; }
    // The answer to the next dialog, delayMs after it is shown; without one the dialog stays open.
    void scriptAnswer(Answer answer, double delayMs = 0) { answers_.push_back({answer, delayMs}); }
    // An answer now, as the extension would send it from a loop event.
    void fireAnswer(Answer answer) { dispatchAnswer(answer); }

    // Every call in order, with its arguments after a blank ("setTitle Rate us").
    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t count(const std::string& call) const;

private:
    struct Scripted {
        Answer answer;
        double delayMs;
    };

    bool supported_;
    bool inAppReview_ = false;
    std::deque<Scripted> answers_;
    std::vector<std::string> calls_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt
