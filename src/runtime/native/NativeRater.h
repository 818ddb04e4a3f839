// The rating extension: the store's rating dialog with its own buttons, its automatic prompt, and
// the platform's in-app review. Answers arrive as loop events. This base is "not available".
#pragma once

#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {

class NativeRater {
public:
    enum class Answer { Rate, Later, Decline, Cancelled };

    NativeRater() = default;
    virtual ~NativeRater() = default;
    NativeRater(const NativeRater&) = delete;
    NativeRater& operator=(const NativeRater&) = delete;

    virtual bool isSupported() { return false; }
    // `platform` is "Android" or "iOS".
    virtual void setup(const std::string& /*appId*/, const std::string& /*platform*/) {}
    virtual void setAutoPrompt(bool /*on*/) {}
    // Counts a launch of the app towards the automatic prompt.
    virtual void appLaunched() {}
    virtual void setMessage(const std::string& /*message*/) {}
    virtual void setTitle(const std::string& /*title*/) {}
    // Shows the rating dialog; the player's answer arrives through the answer listeners.
    virtual void show() {}
    virtual bool isInAppReviewAvailable() { return false; }
    // The review gives no answer back.
    virtual void requestInAppReview() {}

    SlotId addAnswerListener(std::function<void(Answer)> listener) { return answer_.add(std::move(listener)); }
    void removeAnswerListener(SlotId id) { answer_.remove(id); }
    std::size_t listenerCount() const { return answer_.numListeners(); }

    // The extension of this process: this base unless the app set one.
    static std::shared_ptr<NativeRater> shared();
    static void setShared(std::shared_ptr<NativeRater> rater);

protected:
    // Stand-ins call this from a loop event.
    void dispatchAnswer(Answer answer) { answer_.dispatch(answer); }

private:
    Signal<Answer> answer_;
};

} // namespace rt
