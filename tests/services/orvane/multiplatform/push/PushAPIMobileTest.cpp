/*
 * Checks how the Android push service turns the events of two scripted extensions, one for pushes
 * and one for local notifications, into promises, signals and log lines. A test scripts
 * authorisation, prompt answer, registration events or failures first, then builds the service and
 * flushes the loop to let the outcome arrive. The extensions outlive a service, which lets the
 * tests show that a disposed one no longer listens. Failures of an extension end up as a rejection
 * or a log line, not as an exception to the caller.
 */
#include "services/ServicesTesting.h"

#include "common/PromiseOutcome.h"
#include "orvane/multiplatform/push/PushAPIAndroid.h"
#include "testing/orvane/multiplatform/push/PushAPITest.h"
#include "testing/runtime/native/ScriptedLocalNotifications.h"
#include "testing/runtime/native/ScriptedPushNotifications.h"

#include <memory>
#include <stdexcept>

namespace {

using namespace orvane;
using testing_support::watch;
using Auth = rt::PushNotifications::Authorisation;
using Reg = rt::PushNotifications::RegistrationEvent;

// The fixture shares ownership of both extensions with the services, so it can go on scripting and
// inspecting them after a service is built.
class PushAPIMobileTest : public services_testing::ServicesTest {
protected:
    std::shared_ptr<rt::ScriptedPushNotifications> push = std::make_shared<rt::ScriptedPushNotifications>();
    std::shared_ptr<rt::ScriptedLocalNotifications> local = std::make_shared<rt::ScriptedLocalNotifications>();
    // Takes whatever push and local point to at this moment. A test that wants a fresh extension
    // must replace the pointer before calling this; services built earlier keep the old one.
    std::unique_ptr<PushAPIAndroid> make() { return std::make_unique<PushAPIAndroid>("sender-7", push, local); }
};

TEST_F(PushAPIMobileTest, BaseAndTestServicesAnswerTheirDefaults) {
    PushAPI base;
    EXPECT_FALSE(base.isAvailable());
    EXPECT_TRUE(base.canBeDisabledInApp());
    EXPECT_FALSE(base.isApprovalRequired());
    EXPECT_FALSE(base.token());
    // These three calls have no expectation of their own: on the base they need only return
    // without throwing.
    base.sendLocalNotification(1, "t", "m", 100);
    base.cancelLocalNotification(1);
    base.cancelAllLocalNotifications();
    auto abstract = watch(base.registerPush());
    // PushAPITest is a service with fixed answers, not a test fixture: it registers with
    // "TESTING_TOKEN", yet reports itself as unavailable.
    PushAPITest fake;
    auto faked = watch(fake.registerPush());
    loop.flush();
    ASSERT_TRUE(abstract->reason);
    EXPECT_EQ(abstract->reason->message(), "PushAPI: abstract");
    EXPECT_EQ(errorLines({"register: ABSTRACT"}).size(), 1u);
    ASSERT_TRUE(faked->value);
    EXPECT_EQ(*faked->value, "TESTING_TOKEN");
    EXPECT_FALSE(fake.isAvailable());
}

TEST_F(PushAPIMobileTest, SetsBothExtensionsUpWithTheOneChannel) {
    auto service = make();
    EXPECT_EQ(push->service().name, "default");
    EXPECT_EQ(push->service().senderId, "sender-7");
    EXPECT_EQ(push->service().channelId, "default");
    EXPECT_EQ(push->service().channelName, "Default");
    EXPECT_EQ(local->channelId(), "default");
    EXPECT_EQ(local->channelName(), "Default");
    EXPECT_TRUE(service->isAvailable());

    // A failing setup must not escape the constructor; it leaves one error line.
    push->failOn("setup");
    auto broken = make();
    EXPECT_EQ(errorLines({"init: notifications failed"}).size(), 1u);
    // A new push extension drops the scripted setup failure, so the next error can only come from
    // the local channel.
    push = std::make_shared<rt::ScriptedPushNotifications>();
    local->failOn("setupChannel");
    auto noLocal = make();
    EXPECT_EQ(errorLines({"init: local notifications failed"}).size(), 1u);
}

// While a registration is pending, further calls get the same promise, so the player sees one
// prompt. Once it has settled, a new call starts a new registration.
TEST_F(PushAPIMobileTest, CallsBeforeTheOutcomeShareOneAskAndALaterCallAsksAgain) {
    push->setAuthorisation(Auth::NotDetermined);
    push->scriptPrompt(Auth::Authorised);
    // Registering is only progress and settles nothing; the token comes with Succeeded.
    push->scriptRegistration({{Reg::Kind::Registering, "", ""}, {Reg::Kind::Succeeded, "tok-1", ""}});
    auto service = make();
    const auto first = service->registerPush();
    const auto second = service->registerPush();
    EXPECT_TRUE(first == second);
    auto outcome = watch(first);
    loop.flush();
    loop.flush();
    ASSERT_TRUE(outcome->value);
    EXPECT_EQ(*outcome->value, "tok-1");
    EXPECT_EQ(push->count("requestAuthorisation"), 1u);
    EXPECT_EQ(push->count("registerForPush"), 1u);
    // Local notifications are registered too, and the last call on that extension shows it.
    EXPECT_EQ(local->calls().back(), "registerForNotifications");
    EXPECT_EQ(service->token(), "tok-1");

    // A token that changes after the registration settled settles nothing.
    push->fireRegistration({Reg::Kind::TokenChanged, "tok-late", ""});
    // While a registration is pending, a changed token alone is enough to resolve it; no Succeeded
    // follows here. The late change above came with nothing pending.
    push->scriptRegistration({{Reg::Kind::TokenChanged, "tok-2", ""}});
    auto again = watch(service->registerPush());
    loop.flush();
    ASSERT_TRUE(again->value);
    EXPECT_EQ(*again->value, "tok-2");
    EXPECT_EQ(push->count("registerForPush"), 2u);
    // Still one: the first prompt ended in Authorised, so the second registration goes straight to
    // the platform.
    EXPECT_EQ(push->count("requestAuthorisation"), 1u);
    EXPECT_EQ(push->listenerCount(), 1u); // only the push listener stays
}

// A refusal, by the player or by the platform, gives "push.registration.rejected"; an error event
// or an exception gives "push.registration.error". The platform's own text, such as "boom", is not
// the message of the rejection.
TEST_F(PushAPIMobileTest, RefusalsAndErrorsRejectWithTheirCodes) {
    struct Case {
        const char* name;
        Auth authorisation;
        // Empty when no answer to the prompt is scripted, either because no prompt is expected or
        // because the prompt itself throws.
        std::optional<Auth> prompt;
        std::vector<Reg> events;
        const char* failing;
        const char* reason;
        // Expected calls of requestAuthorisation. A call that throws is counted too, hence 1 for
        // "prompt throws".
        std::size_t prompts;
    };
    const std::vector<Case> cases = {
        {"refused earlier", Auth::Denied, std::nullopt, {}, nullptr, "push.registration.rejected", 0},
        {"refused at the prompt", Auth::NotDetermined, Auth::Denied, {}, nullptr, "push.registration.rejected", 1},
        {"platform refuses",
         Auth::Authorised,
         std::nullopt,
         {{Reg::Kind::Failed, "", "no"}},
         nullptr,
         "push.registration.rejected",
         0},
        {"registration error",
         Auth::Authorised,
         std::nullopt,
         {{Reg::Kind::Error, "", "boom"}},
         nullptr,
         "push.registration.error",
         0},
        {"extension throws", Auth::Authorised, std::nullopt, {}, "registerForPush", "push.registration.error", 0},
        {"prompt throws", Auth::NotDetermined, std::nullopt, {}, "requestAuthorisation", "push.registration.error", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts and scripted failures live in the extension, so each case starts with a new one.
        push = std::make_shared<rt::ScriptedPushNotifications>();
        push->setAuthorisation(c.authorisation);
        if (c.prompt)
            push->scriptPrompt(*c.prompt);
        if (!c.events.empty())
            push->scriptRegistration(c.events);
        if (c.failing)
            push->failOn(c.failing);
        auto service = make();
        auto outcome = watch(service->registerPush());
        loop.flush();
        loop.flush();
        ASSERT_TRUE(outcome->reason);
        EXPECT_EQ(outcome->reason->message(), c.reason);
        EXPECT_EQ(push->count("requestAuthorisation"), c.prompts);
        // The promise must report once only, whichever way the registration failed.
        EXPECT_EQ(outcome->calls, 1);
    }
}

TEST_F(PushAPIMobileTest, ALocalNotificationReplacesItsIdAndFailuresStayInTheLog) {
    auto service = make();
    service->sendLocalNotification(3, "Lives", "Full again", 1500);
    // The old notification of that id is cancelled before the new one is scheduled. Only the last
    // two calls are compared, as the setup has left calls of its own before them.
    const std::vector<std::string> expected = {"cancel 3", "schedule 3"};
    EXPECT_EQ(std::vector<std::string>(local->calls().end() - 2, local->calls().end()), expected);
    ASSERT_EQ(local->scheduled().count(3), 1u);
    // The service takes milliseconds and the extension seconds: 1500 becomes 1.5.
    EXPECT_DOUBLE_EQ(local->scheduled().at(3).delaySeconds, 1.5);
    EXPECT_EQ(local->scheduled().at(3).title, "Lives");
    EXPECT_EQ(local->scheduled().at(3).body, "Full again");

    // The failure is bound to id 4, so notification 3 was not affected by it.
    local->failOn("schedule 4");
    local->failOn("cancelAll");
    EXPECT_NO_THROW(service->sendLocalNotification(4, "t", "m", 10));
    EXPECT_NO_THROW(service->cancelAllLocalNotifications());
    EXPECT_EQ(errorLines({"sendLocalNotification: failed"}).size(), 1u);
    EXPECT_EQ(errorLines({"cancelAllLocalNotifications: failed"}).size(), 1u);
}

TEST_F(PushAPIMobileTest, PushesReachTheSignalAndAfterARebootOnlyTheNewService) {
    auto first = make();
    std::vector<std::string> seen;
    first->signalPush.add([&](const Value& data) { seen.push_back("first " + data.value("m", "")); });
    // Added after the recording listener, which has therefore already run when this one throws.
    // The exception is caught and logged by the service and does not reach firePush.
    first->signalPush.add([](const Value&) { throw std::runtime_error("listener broke"); });
    push->firePush({rt::PushNotifications::PushEvent::Kind::Selected, "inactive", true, Value{{"m", "hi"}}});
    EXPECT_EQ(seen, std::vector<std::string>{"first hi"});
    EXPECT_EQ(errorLines({"handlePushData: failed"}).size(), 1u);

    // Both services use the same push extension. Without the removal of the listener here, the
    // next push would also add "first again" and two listeners would be left.
    first->dispose();
    auto second = make();
    second->signalPush.add([&](const Value& data) { seen.push_back("second " + data.value("m", "")); });
    push->firePush({rt::PushNotifications::PushEvent::Kind::Received, "active", false, Value{{"m", "again"}}});
    EXPECT_EQ(seen, (std::vector<std::string>{"first hi", "second again"}));
    EXPECT_EQ(push->listenerCount(), 1u);
}

} // namespace
