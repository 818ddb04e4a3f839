/*
 * Covers when a player may be asked for a rating, how an answer is obtained and what is recorded
 * of it. The answer comes either from the option list of the dialogs or from a scripted native
 * rater, and both end as "rate", "later" or "never". That choice resolves the promise, goes to
 * analytics and changes a stored record, from which canRate decides. Time is set by hand, and the
 * setup state that the mobile service shares across a process is reset around each test.
 */
#include "services/FacadeTesting.h"

#include "orvane/multiplatform/rating/RatingAPI.h"
#include "orvane/multiplatform/rating/RatingAPIMobile.h"
#include "orvane/multiplatform/rating/RatingAPIPlayStore.h"
#include "runtime/native/Settings.h"
#include "testing/runtime/native/ScriptedDevice.h"
#include "testing/runtime/native/ScriptedNativeRater.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvane;
using testing_support::watch;
using Answer = rt::NativeRater::Answer;

// Makes saveSelectedOption callable from outside, so that answers can be recorded at chosen times
// without showing a prompt.
class ExposedRating : public RatingAPI {
public:
    using RatingAPI::saveSelectedOption;
};

class RatingTest : public facade_testing::FacadeTest {
protected:
    // Reset before as well as after a test, since the one-time setup is static and would otherwise
    // depend on which test ran earlier.
    RatingTest() { RatingAPIMobile::resetForTesting(); }
    ~RatingTest() override { RatingAPIMobile::resetForTesting(); }

    // Each call builds another service on the same rater and device, which is how a reboot within
    // one process is played.
    std::shared_ptr<RatingAPIMobile> mobile(const std::string& appId = "orvane.pwk") {
        auto service = std::make_shared<RatingAPIMobile>(appId, rater, device);
        external.setRating(service);
        return service;
    }
    // Asks through the service and answers the option list with that label.
    std::string pressed(RatingAPI& service, const std::string& label) {
        // A deferred answer can be given only once, so each question needs a new one, in place
        // before show is called.
        dialogs->selected = Deferred<std::string>();
        auto outcome = watch(service.show("Title", "Message", "Rate", "Later", "Never"));
        // Lets the question reach the dialogs before it is answered; the second flush carries the
        // answer back to the promise.
        loop.flush();
        dialogs->selected.resolve(label);
        loop.flush();
        // The fallback "(none)" turns a promise without a value into a plain mismatch in the
        // caller's expectation.
        return outcome->value.value_or("(none)");
    }

    std::shared_ptr<rt::ScriptedNativeRater> rater = std::make_shared<rt::ScriptedNativeRater>();
    std::shared_ptr<rt::ScriptedDevice> device = std::make_shared<rt::ScriptedDevice>();
};

TEST_F(RatingTest, CanRateWaitsThreeDaysAfterLaterAndStopsForGoodAfterThreeOrNeverOrRate) {
    {
        ExposedRating fresh;
        EXPECT_TRUE(fresh.canRate());
    }
    struct Case {
        std::vector<std::string> answers; // each three days and a millisecond after the last
        bool waitsOnly;                   // true: asks again after the interval
    };
    const Case cases[] = {
        {{"later"}, true},  {{"later", "later"}, true}, {{"later", "later", "later"}, false},
        {{"never"}, false}, {{"rate"}, false},
    };
    // Keeps growing over the cases, so the clock never runs backwards.
    double now = NOW;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.size() == 1 ? c.answers[0] : std::to_string(c.answers.size()) + " laters");
        // Removes the answers of the previous case; their rejects would count towards the limit of
        // three.
        LocalData(RatingAPI::RECORD, store).clear();
        {
            ExposedRating rating;
            for (const auto& answer : c.answers) {
                now += RatingAPI::REJECT_INTERVAL + 1;
                TimeUtils::setNow(now);
                rating.saveSelectedOption(answer);
            }
            EXPECT_FALSE(rating.canRate());
            // Exactly one interval after the last answer is still too early. The check further
            // down, one millisecond later, is the first that may give true.
            TimeUtils::setNow(now + RatingAPI::REJECT_INTERVAL);
            EXPECT_FALSE(rating.canRate());
        }
        // The answers are kept for the next start.
        loop.advance(LocalData::SAVE_DELAY);
        ExposedRating next;
        TimeUtils::setNow(now + RatingAPI::REJECT_INTERVAL + 1);
        EXPECT_EQ(next.canRate(), c.waitsOnly);
        // A hundred intervals tell a long wait from a final stop: after three laters, a never or a
        // rate, the answer stays false.
        TimeUtils::setNow(now + 100 * RatingAPI::REJECT_INTERVAL);
        EXPECT_EQ(next.canRate(), c.waitsOnly);
    }
}

TEST_F(RatingTest, TheOptionListRecordsRateForTheRateLabelLaterForTheLaterLabelAndNeverOtherwise) {
    auto rating = std::make_shared<RatingAPI>();
    external.setRating(rating);

    EXPECT_EQ(pressed(*rating, "Later"), "later");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, "select");
    EXPECT_EQ(dialogs->shown[0].text, "Message");
    // The title travels as the first entry of the list, ahead of the three buttons.
    EXPECT_EQ(dialogs->shown[0].labels, (std::vector<std::string>{"Title", "Rate", "Later", "Never"}));
    EXPECT_EQ(pressed(*rating, "Never"), "never");
    // A label that matches no button counts as never, which is a permanent refusal.
    EXPECT_EQ(pressed(*rating, "Something else"), "never");
    EXPECT_EQ(pressed(*rating, "Rate"), "rate");

    // Rate and later under one label: that button rates.
    dialogs->selected = Deferred<std::string>();
    auto same = watch(rating->show("T", "M", "OK", "OK", "No"));
    loop.flush();
    dialogs->selected.resolve("OK");
    loop.flush();
    // With "OK" for both, the rate label is the one that wins.
    EXPECT_EQ(same->value, "rate");

    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"rating/later", "rating/never", "rating/never", "rating/rate", "rating/rate"}));
    // The record adds up over all five answers: one later gives rejects 1, the nevers set
    // rejectPermanent without raising that number, and rate sets rated.
    const Value record = stored(RatingAPI::RECORD);
    EXPECT_EQ(record["rejects"], 1);
    EXPECT_EQ(record["lastRejectDate"], NOW);
    EXPECT_EQ(record["rejectPermanent"], true);
    EXPECT_EQ(record["rated"], true);
}

TEST_F(RatingTest, WithoutANativeRaterTheOptionListAsks) {
    // The plain NativeRater takes the place of the scripted one, and the service then asks with
    // the option list of its base.
    auto rating = std::make_shared<RatingAPIMobile>("orvane.pwk", std::make_shared<rt::NativeRater>(), device);
    external.setRating(rating);
    EXPECT_EQ(pressed(*rating, "Later"), "later");
    EXPECT_EQ(dialogs->count("select"), 1u);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"rating/later"}));
    EXPECT_FALSE(rating->canRate());
}

TEST_F(RatingTest, TheRatersAnswersMapToRateLaterNeverAndLater) {
    // Cancelled counts as later, so closing the rater without a choice leaves room for another
    // question.
    const std::pair<Answer, const char*> cases[] = {
        {Answer::Rate, "rate"}, {Answer::Later, "later"}, {Answer::Decline, "never"}, {Answer::Cancelled, "later"}};
    auto rating = mobile();
    for (const auto& [answer, choice] : cases) {
        SCOPED_TRACE(choice);
        rater->scriptAnswer(answer, 500);
        auto outcome = watch(rating->show("Title", "Message", "Rate", "Later", "Never"));
        // The answer is due after 500 ms: at 499 the promise must still be open, and one more
        // millisecond settles it.
        loop.advance(499);
        EXPECT_FALSE(outcome->settled());
        loop.advance(1);
        EXPECT_EQ(outcome->value, choice);
        // Each question must take its listener away again, or the next answer would be handled
        // twice.
        EXPECT_EQ(rater->listenerCount(), 0u);
    }
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"rating/rate", "rating/later", "rating/never", "rating/later"}));
    EXPECT_EQ(dialogs->shown.size(), 0u);
    // The texts reach the rater; its buttons are its own.
    EXPECT_EQ(rater->count("setMessage Message"), 4u);
    EXPECT_EQ(rater->count("setTitle Title"), 4u);
    EXPECT_EQ(rater->count("show"), 4u);
    // No call to the rater carries the label "Rate", so the button texts given to show are dropped
    // on this path.
    for (const auto& call : rater->calls())
        EXPECT_EQ(call.find("Rate"), std::string::npos) << call;
}

// An in-app review brings no answer of the player, so the service records a later as soon as it is
// requested. This starts the waiting time, and canRate is false at once.
TEST_F(RatingTest, InAppReviewCountsALaterAtOnce) {
    rater->setInAppReview(true);
    auto rating = mobile();
    auto outcome = watch(rating->show("", "", "Rate", "Later", "Never"));
    loop.flush();
    EXPECT_EQ(outcome->value, "later");
    EXPECT_EQ(rater->count("requestInAppReview"), 1u);
    EXPECT_EQ(rater->count("show"), 0u);
    EXPECT_EQ(rater->count("setMessage "), 0u) << "an empty message is not passed on";
    EXPECT_EQ(rater->listenerCount(), 0u);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"rating/later"}));
    EXPECT_EQ(stored(RatingAPI::RECORD)["rejects"], 1);
    EXPECT_FALSE(rating->canRate());
}

TEST_F(RatingTest, AForcedPromptIsRecordedWhenCanRateIsFalse) {
    auto rating = mobile();
    rater->scriptAnswer(Answer::Decline);
    watch(rating->show("T", "M", "Rate", "Later", "Never"));
    loop.flush();
    // Makes sure that the refusal is in force, so the next show proves that it asks and records
    // without consulting canRate.
    ASSERT_FALSE(rating->canRate());

    rater->scriptAnswer(Answer::Rate);
    auto forced = watch(rating->show("T", "M", "Rate", "Later", "Never"));
    loop.flush();
    EXPECT_EQ(forced->value, "rate");
    EXPECT_EQ(stored(RatingAPI::RECORD)["rated"], true);
}

TEST_F(RatingTest, TheRaterIsSetUpOncePerProcessAndCountsEveryLaterLaunch) {
    mobile("orvane.pwk");
    // The second service finds the setup done and doesn't repeat it. It is then disposed, yet the
    // launches below are still counted, so counting does not hang on a living service.
    mobile("orvane.pwk")->dispose(); // a reboot builds it again
    EXPECT_EQ(rater->count("setup orvane.pwk Android"), 1u);
    EXPECT_EQ(rater->count("setAutoPrompt false"), 1u);

    device->scriptInvoke({});
    device->scriptInvoke({"--deeplink"});
    loop.flush();
    EXPECT_EQ(rater->count("appLaunched"), 2u);
    // One from the setup and one for each of the two launches.
    EXPECT_EQ(rater->count("setAutoPrompt false"), 3u);

    // Clears the process-wide state, after which the next service sets the rater up again, here
    // with another id and platform.
    RatingAPIMobile::resetForTesting();
    RatingAPIPlayStore other("com.example.game", rater, device);
    EXPECT_EQ(rater->count("setup com.example.game iOS"), 1u);
}

TEST_F(RatingTest, TheStoreIdComesFromTheSettings) {
    rt::Settings::shared().set(RatingAPIPlayStore::APP_ID_SETTING, "orvane.settings");
    RatingAPIPlayStore rating(std::nullopt, rater, device);
    // Taken away before the expectations: the id was read while the service was built. The
    // settings are shared, so the entry must not stay for other tests.
    rt::Settings::shared().remove(RatingAPIPlayStore::APP_ID_SETTING);
    EXPECT_EQ(rating.appId, "orvane.settings");
    EXPECT_EQ(rater->count("setup orvane.settings Android"), 1u);
}

TEST_F(RatingTest, AnAnswerAfterDisposeReachesNothing) {
    auto rating = mobile();
    // No answer is scripted, so the question stays open with its listener attached until the
    // service is disposed.
    auto outcome = watch(rating->show("T", "M", "Rate", "Later", "Never"));
    loop.flush();
    ASSERT_EQ(rater->listenerCount(), 1u);
    rating->dispose();
    EXPECT_EQ(rater->listenerCount(), 0u);
    rater->fireAnswer(Answer::Rate);
    loop.flush();
    EXPECT_FALSE(outcome->settled());
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_FALSE(stored(RatingAPI::RECORD).contains("rated"));
}

} // namespace
