/*
 * Asks for a rating through the native rater and falls back to the base class's option list when
 * the rater is unsupported or throws. The rater is set up once per process by the first instance
 * that finds it supported, and setUp_ holds that state for all instances. Each show registers its
 * own answer listener, which removes itself, maps the rater's answer to a stored choice and
 * settles the promise. The ids in listeners_ let dispose remove the listeners still waiting.
 */
#include "orvane/multiplatform/rating/RatingAPIMobile.h"

namespace orvane {

namespace {

using Answer = rt::NativeRater::Answer;

// The invocation listener of the process's set-up, kept so that tests can drop it.
struct Invocations {
    // Weak, so that this process-wide record does not keep the extension alive.
    std::weak_ptr<rt::DeviceExtension> device;
    rt::SlotId id = 0;
};

Invocations& invocations() {
    static Invocations kept;
    return kept;
}

// A cancelled dialog counts as "later": it adds one reject and restarts the waiting time, but does
// not end the question for good.
const char* choiceOf(Answer answer) {
    switch (answer) {
    case Answer::Rate:
        return RatingAPI::CHOICE_RATE;
    case Answer::Decline:
        return RatingAPI::CHOICE_NEVER;
    case Answer::Later:
    case Answer::Cancelled:
        break;
    }
    return RatingAPI::CHOICE_LATER;
}

Log& classLog() {
    static Log& log = Log::use(LogClass("orvane.multiplatform.rating.RatingAPIMobile"));
    return log;
}

} // namespace

RatingAPIMobile::RatingAPIMobile(std::string appId, std::shared_ptr<rt::NativeRater> rater,
                                 std::shared_ptr<rt::DeviceExtension> device)
    : RatingAPI(std::move(appId)), rater_(std::move(rater)) {
    // Uses the member, because the parameter of the same name has already been moved from.
    init(this->appId, rater_, device);
}

RatingAPIMobile::~RatingAPIMobile() {
    if (!disposed())
        dispose();
}

void RatingAPIMobile::init(const std::string& appId, const std::shared_ptr<rt::NativeRater>& rater,
                           const std::shared_ptr<rt::DeviceExtension>& device) {
    if (setUp_)
        return;
    try {
        if (!rater || !rater->isSupported()) {
            classLog().info("init: no native rater");
            return;
        }
        // Set before the calls that may throw, so a set-up that fails half-way is not repeated.
        // The unsupported case returns earlier and leaves it false, so a later instance tries
        // again.
        setUp_ = true;
        // A prefix test: "orvane.game" is found at position 0 and gives "Android", while "12345"
        // gives "iOS".
        rater->setup(appId, appId.rfind(ANDROID_PREFIX, 0) == 0 ? "Android" : "iOS");
        rater->setAutoPrompt(false);
        if (device) {
            // The listener stays registered beyond this call, so it holds the rater weakly and
            // does nothing once the rater is gone.
            std::weak_ptr<rt::NativeRater> weak = rater;
            invocations().device = device;
            invocations().id = device->addInvokeListener([weak](const std::vector<std::string>&) {
                try {
                    if (auto kept = weak.lock()) {
                        kept->appLaunched();
                        kept->setAutoPrompt(false);
                    }
                } catch (...) {
                    classLog().error("init: app launch not counted", Log::uncaughtText(std::current_exception()));
                }
            });
        }
    } catch (...) {
        classLog().error("init: failed", Log::uncaughtText(std::current_exception()));
    }
}

void RatingAPIMobile::resetForTesting() {
    setUp_ = false;
    if (auto device = invocations().device.lock())
        device->removeInvokeListener(invocations().id);
    invocations() = {};
}

bool RatingAPIMobile::raterAvailable() const {
    try {
        return rater_ && rater_->isSupported();
    } catch (...) {
        log().error("show: rater failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

void RatingAPIMobile::stopListening(rt::SlotId id) {
    // Removes a listener at most once: a second call with the same id erases nothing and does not
    // reach the rater.
    if (listeners_.erase(id) != 0 && rater_)
        rater_->removeAnswerListener(id);
}

Promise<std::string> RatingAPIMobile::show(const std::string& title, const std::string& message,
                                           const std::string& rate, const std::string& later,
                                           const std::string& never) {
    // Without a rater nothing would ever answer: the option list asks instead.
    if (!raterAvailable())
        return RatingAPI::show(title, message, rate, later, never);
    Deferred<std::string> answered;
    std::weak_ptr<void> life = lifeToken();
    // The listener needs its own id to remove itself, but the id exists only after registration,
    // so both share this slot.
    auto id = std::make_shared<rt::SlotId>(0);
    *id = rater_->addAnswerListener([this, life, answered, id](Answer answer) {
        if (life.expired())
            return;
        stopListening(*id);
        answered.resolve(saveSelectedOption(choiceOf(answer)));
    });
    listeners_.insert(*id);
    try {
        if (!message.empty())
            rater_->setMessage(message);
        if (!title.empty())
            rater_->setTitle(title);
        if (rater_->isInAppReviewAvailable()) {
            // The review tells nothing of what the player did.
            rater_->requestInAppReview();
            // No answer will follow the review, so the listener goes and the promise settles here.
            stopListening(*id);
            answered.resolve(saveSelectedOption(CHOICE_LATER));
        } else {
            rater_->show();
        }
    } catch (...) {
        log().error("show: rater failed", Log::uncaughtText(std::current_exception()));
        // Removed before the option list asks, so that a late answer from the rater is not
        // recorded as well.
        stopListening(*id);
        return RatingAPI::show(title, message, rate, later, never);
    }
    return answered.promise();
}

void RatingAPIMobile::dispose() {
    // Each call erases the id it is given, so the loop ends. The id is passed by value and
    // outlives the erased element.
    while (!listeners_.empty())
        stopListening(*listeners_.begin());
    RatingAPI::dispose();
}

Log& RatingAPIMobile::log() const {
    return classLog();
}

} // namespace orvane
