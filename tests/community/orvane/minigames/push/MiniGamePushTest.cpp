// The notifications controller with a push double on the manual clock: reminders by type, the
// player's switch kept by the stand-in, the testing delays, the one registration of a run and the
// token the stand-in receives once, and the permission request.
#include "orvane/minigames/push/MiniGamePush.h"

#include "community/support/CommunityServerTest.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/push/PushAPI.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/LocalData.h"
#include "shell/support/ShellDoubles.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using community_testing::Player;
using orvane::MiniGamePush;
using orvane::Promise;
using orvane::Value;

// Notes what is scheduled by id; the registration answers the scripted token or failure, or waits
// when hold is set.
class PushDouble : public orvane::PushAPI {
public:
    // The arguments of one scheduled notification; its id is the key in the map.
    struct Scheduled {
        std::string title, message;
        std::int32_t ms;
    };

    bool isAvailable() const override { return true; }
    std::optional<std::string> token() const override { return held; }
    // Counts the call before choosing the answer, so held and refused registrations count too.
    // hold goes before refusal, and refusal before the token in next.
    Promise<std::string> registerPush() override {
        ++registrations;
        if (hold)
            return pending.promise();
        if (refusal)
            return Promise<std::string>::rejectedWith(*refusal);
        return Promise<std::string>::resolvedWith(next);
    }
    void sendLocalNotification(std::int32_t id, const std::string& title, const std::string& message,
                               std::int32_t ms) override {
        // A second notification with the same id replaces the first, so the map holds what is
        // still due and not a history of calls.
        scheduled[id] = {title, message, ms};
    }
    void cancelLocalNotification(std::int32_t id) override { scheduled.erase(id); }
    // Counted apart from the single cancels, so a test can tell one call for all from seven calls
    // by id.
    void cancelAllLocalNotifications() override {
        scheduled.clear();
        ++cancelAlls;
    }

    // The token the service already has before a registration. It is separate from next, the token
    // a registration answers with, and registering doesn't fill it.
    std::optional<std::string> held;
    std::string next = "token-1";
    std::optional<std::string> refusal;
    bool hold = false;
    orvane::Deferred<std::string> pending;
    int registrations = 0;
    int cancelAlls = 0;
    std::map<int, Scheduled> scheduled;
};

// A type's position is its notification id: "lives" is 0, "r1d" is 1 and "r10d" is 7. Changing the
// order changes the ids and the testing delays expected below.
const std::vector<std::string> GAME_TYPES{"lives", "r1d", "r2d", "r3d", "r4d", "r5d", "r7d", "r10d"};

class PushTest : public community_testing::CommunityServerTest {
protected:
    // A logged-in player with the push double and a controller of the game's types.
    Player& player(std::shared_ptr<PushDouble> service = nullptr) {
        // The push double and the analytics are put in place before the controller is made, so the
        // controller finds them from its first call.
        Player& p = newPlayer();
        double_ = service ? service : std::make_shared<PushDouble>();
        p.game->external()->setPush(double_);
        auto recording = std::make_shared<shell_testing::RecordingAnalytics>(events);
        p.game->external()->setAnalytics(recording);
        push = makePush(p);
        return p;
    }
    // A new controller for the same game acts as the next run: it starts with no registration of
    // its own, while the double, the local data and the server's record stay. The caller has to
    // store it in push, as only the game's pointer is changed here.
    std::shared_ptr<MiniGamePush> makePush(Player& p) {
        auto made = std::make_shared<MiniGamePush>(p.game.get());
        made->types = GAME_TYPES;
        p.game->push = made;
        return made;
    }
    // Just the ids and delays, so that a whole schedule can be compared in one check.
    std::map<int, std::int32_t> delays() const {
        std::map<int, std::int32_t> out;
        for (const auto& [id, s] : double_->scheduled)
            out[id] = s.ms;
        return out;
    }

    std::shared_ptr<PushDouble> double_;
    std::shared_ptr<MiniGamePush> push;
    // Shared with the recording analytics, which adds to it; tests clear this vector and don't
    // replace it.
    std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
};

TEST_F(PushTest, StartSchedulesTheRemindersByTheirIdsAndDelaysAndLeavesLivesAlone) {
    player();
    push->start();
    // The reminders wait for the registration, and the flush after it runs the sends that were
    // waiting.
    ASSERT_TRUE(runUntil([&] { return push->isRegistered(); }));
    loop.flush();
    // Whole days in milliseconds: 24 * 60 * 60 * 1000 = 86400000 for id 1. Id 6 is "r7d", so it
    // gets 7 * 86400000 = 604800000. Id 0 is absent because "lives" is no reminder and is sent by
    // the game itself.
    const std::map<int, std::int32_t> expected{{1, 86400000},  {2, 172800000}, {3, 259200000}, {4, 345600000},
                                               {5, 432000000}, {6, 604800000}, {7, 864000000}};
    EXPECT_EQ(delays(), expected);
    EXPECT_EQ(double_->scheduled[1].message, "The kitchen misses you. Come back and play!");
    EXPECT_EQ(double_->scheduled[1].title, "The kitchen misses you");
    EXPECT_EQ(double_->registrations, 1);
}

TEST_F(PushTest, RetentionTypesTheirUnitsAndTheirDescriptions) {
    struct Case {
        std::string type;
        bool described;
        // The expected delay in milliseconds, or nothing when the type must not be scheduled.
        std::optional<std::int32_t> scheduled;
    };
    // 30 minutes are 30 * 60000 = 1800000 and 12 hours are 12 * 3600000 = 43200000. 25 days would
    // be 2160000000, above the signed 32-bit limit of 2147483647. The others are left out for a
    // count of zero, for having no description, and for a name that isn't a reminder's.
    const Case cases[] = {
        {"r0d", true, std::nullopt},    {"r30m", true, 1800000},      {"r12h", true, 43200000},
        {"r2d", false, std::nullopt},   {"r25d", true, std::nullopt}, // past the service's 32-bit delay
        {"level3", true, std::nullopt},
    };
    Player& p = player();
    Value texts = Value::object();
    std::vector<std::string> types;
    for (const Case& c : cases) {
        // Added in the order of the cases, so a case's index is also its notification id.
        types.push_back(c.type);
        if (c.described)
            texts["push." + c.type + ".description"] = "Come back";
    }
    texts["push.title"] = "Game";
    texts["push.r12h.title"] = "Half a day";
    // The texts and the types have to be set before start, which reads both to decide what to
    // schedule.
    p.game->lang.change("en", texts);
    push->types = types;
    push->start();
    ASSERT_TRUE(runUntil([&] { return push->isRegistered(); }));
    loop.flush();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].type);
        // Looked up with find, since the map's index operator would add an entry for an id that
        // was never scheduled.
        const auto found = double_->scheduled.find(static_cast<int>(i));
        ASSERT_EQ(found != double_->scheduled.end(), cases[i].scheduled.has_value());
        if (cases[i].scheduled) {
            EXPECT_EQ(found->second.ms, *cases[i].scheduled);
        }
    }
    // A type without a title of its own takes the game's.
    EXPECT_EQ(double_->scheduled[1].title, "Game");
    EXPECT_EQ(double_->scheduled[2].title, "Half a day");
    // Comes from the 25-day type, which is logged and skipped without stopping the others.
    EXPECT_TRUE(logHolds("delay too long"));
}

TEST_F(PushTest, TheSwitchIsKeptByTheServerAndOffCancelsAllAndRefusesSends) {
    Player& p = player();
    push->start();
    ASSERT_TRUE(runUntil([&] { return push->isRegistered(); }));
    loop.flush();
    ASSERT_FALSE(double_->scheduled.empty());

    // The switch and the cancelling take effect at once; the server's record follows later and has
    // to be waited for.
    push->setEnabled(false);
    EXPECT_FALSE(push->enabled());
    EXPECT_TRUE(double_->scheduled.empty());
    EXPECT_EQ(double_->cancelAlls, 1);
    // The default is the opposite of the awaited value, so a record without the field keeps the
    // wait going. The wait for switching back on uses true for the same reason.
    ASSERT_TRUE(runUntil([&] { return record(p.memberId())["data"].value("pushDisabled", false); }));

    auto refused = settle(push->send("lives", 1000));
    // A send while switched off is rejected with a reason, unlike an unknown type or a delay that
    // is too long, which resolve and schedule nothing.
    ASSERT_TRUE(refused->reason);
    EXPECT_EQ(refused->reason->message(), "push.disabled");
    EXPECT_TRUE(double_->scheduled.empty());

    // Back on: the reminders again, the game's own notifications not.
    push->setEnabled(true);
    loop.flush();
    // The seven reminders, ids 1 to 7. A "lives" notification depends on the game's state, so the
    // controller can't bring it back by itself.
    EXPECT_EQ(double_->scheduled.size(), 7u);
    EXPECT_EQ(double_->scheduled.count(0), 0u);
    ASSERT_TRUE(runUntil([&] { return !record(p.memberId())["data"].value("pushDisabled", true); }));
}

TEST_F(PushTest, TestingDelaysFollowTheTypesPositionsAndUnknownTypesAreRefused) {
    Player& p = player();
    p.game->testing.pushTesting = true;
    push->test();
    ASSERT_TRUE(runUntil([&] { return push->isRegistered(); }));
    loop.flush();
    // The testing delay is 10000 plus 3000 for each position: 13000 for position 1 and 10000 + 7 *
    // 3000 = 31000 for position 7.
    EXPECT_EQ(delays().at(1), 13000);
    EXPECT_EQ(delays().at(7), 31000);
    // The requested delay is ignored while testing; position 0 gives 10000.
    ASSERT_TRUE(settle(push->send("lives", 5000000))->value);
    EXPECT_EQ(delays().at(0), 10000);

    p.game->testing.pushTesting = false;
    const auto before = double_->scheduled.size();
    // "bonus" is not among the types, so it has no position to use as an id. The promise still
    // resolves, and only the log tells of it.
    EXPECT_TRUE(settle(push->send("bonus", 1000))->value);
    EXPECT_EQ(double_->scheduled.size(), before);
    EXPECT_TRUE(logHolds("type not supported"));

    // Past the service's signed 32 bits: not scheduled rather than wrapped.
    double_->scheduled.clear();
    // 2147483648 is one more than a signed 32-bit integer can hold; wrapped, it would become a
    // negative delay.
    EXPECT_TRUE(settle(push->send("lives", 2147483648LL))->value);
    EXPECT_TRUE(double_->scheduled.empty());
    EXPECT_TRUE(logHolds("delay too long"));
}

TEST_F(PushTest, ARefusedRegistrationSchedulesNoneOfThatStartAndLaterSendsScheduleAtOnce) {
    auto service = std::make_shared<PushDouble>();
    // Keeps the registration open, so the test can look at the state before there is an answer.
    service->hold = true;
    player(service);
    push->start();
    loop.flush();
    EXPECT_TRUE(double_->scheduled.empty());
    EXPECT_FALSE(push->isRegistered());
    double_->pending.reject("push.registration.rejected");
    loop.flush();
    // isRegistered tells that the registration has been answered, not that it succeeded: it turns
    // true on a refusal as well. The sends that waited for it are dropped.
    EXPECT_TRUE(push->isRegistered());
    EXPECT_TRUE(double_->scheduled.empty());

    auto lives = settle(push->send("lives", 60000));
    EXPECT_TRUE(lives->value);
    // The count comes first because the index operator below would create the entry it is meant to
    // check.
    ASSERT_EQ(double_->scheduled.count(0), 1u);
    EXPECT_EQ(double_->scheduled[0].ms, 60000);
    EXPECT_EQ(double_->scheduled[0].title, "Lives are back");
    EXPECT_EQ(double_->registrations, 1);
    // Asking again after the refusal is rejected for want of a token, and this is a different
    // reason from the service's own.
    auto again = settle(push->registerPush());
    ASSERT_TRUE(again->reason);
    EXPECT_EQ(again->reason->message(), "push.registration.notoken");
}

TEST_F(PushTest, ARegistrationRefusedAtOnceSchedulesNoneOfThatStartEither) {
    auto service = std::make_shared<PushDouble>();
    // Here the promise is already rejected when the controller receives it, so the refusal can
    // arrive while start is still going through the types. The reminders must be dropped in this
    // order of events too.
    service->refusal = "push.registration.rejected";
    player(service);
    push->start();
    loop.flush();
    EXPECT_TRUE(push->isRegistered());
    EXPECT_TRUE(double_->scheduled.empty()) << double_->scheduled.size() << " reminders scheduled";
    EXPECT_EQ(double_->registrations, 1);

    // Sends after the refusal schedule at once, and the refusal is not asked again in this run.
    auto lives = settle(push->send("lives", 60000));
    EXPECT_TRUE(lives->value);
    ASSERT_EQ(double_->scheduled.count(0), 1u);
    EXPECT_EQ(double_->scheduled[0].ms, 60000);
    EXPECT_EQ(double_->registrations, 1);
}

TEST_F(PushTest, TheTokenReachesTheServerOnceAndAFailedUploadIsSentAgainAtTheNextStart) {
    Player& p = player();
    // Makes the first upload fail. The failure is used up by it, as the upload of the second start
    // gets through.
    fail({{"path", "/pushToken"}, {"mode", "http500"}});
    push->start();
    // A failed upload ends the registration just as a refusal by the service does, so this turns
    // true here as well.
    ASSERT_TRUE(runUntil([&] { return push->isRegistered(); }));
    // The upload failed: nothing kept, nothing scheduled in that run.
    EXPECT_TRUE(double_->scheduled.empty());
    EXPECT_TRUE(record(p.memberId())["pushTokens"].empty());
    // sentToken is written only once the server has accepted the token; its absence is what makes
    // the next start send it again.
    EXPECT_FALSE(orvane::LocalData(MiniGamePush::RECORD).data().contains("sentToken"));

    // The next start (a new controller), with the same token held by the service.
    double_->held = "token-1";
    push = makePush(p);
    push->start();
    ASSERT_TRUE(runUntil([&] { return push->isRegistered(); }));
    loop.flush();
    EXPECT_EQ(double_->scheduled.size(), 7u);
    // One entry and not two: the failed attempt left nothing on the server.
    const Json tokens = record(p.memberId())["pushTokens"];
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0]["pushToken"], "token-1");
    EXPECT_EQ(tokens[0]["device"], p.game->external()->device()->type());
    EXPECT_FALSE(tokens[0]["deviceId"].get<std::string>().empty());
    EXPECT_EQ(orvane::LocalData(MiniGamePush::RECORD).data()["sentToken"], "token-1");
    // The token is masked in what the server noted.
    for (const Json& fields : fieldsTo("/pushToken"))
        EXPECT_NE(fields.value("pushToken", ""), "token-1");

    // Acknowledged already, and the test service's placeholder: neither is sent.
    requests(true);
    // Each token gets a new controller, so what stops the first one from being sent again is the
    // sentToken kept in the local data, not the controller's memory.
    for (const std::string& token : {std::string("token-1"), std::string(orvane::PushAPI::PLACEHOLDER_TOKEN)}) {
        double_->next = token;
        push = makePush(p);
        // Skipping the upload is no failure: the registration still resolves.
        ASSERT_TRUE(settle(push->registerPush())->value);
    }
    EXPECT_TRUE(requestsTo("/pushToken").empty());
}

TEST_F(PushTest, TheRequestReportsTheAnswerAndADeclineRejectsCancelled) {
    Player& p = player();
    push->enableDelayedApproval = true;
    push = makePush(p);
    // The flag belongs to one controller, so the one just made needs it set again.
    push->enableDelayedApproval = true;
    auto waiting = settle(push->send("lives", 1000));
    // The double's service needs no approval: approved from the start.
    EXPECT_TRUE(waiting->value);

    struct Case {
        bool accept;
        const char* event;
    };
    // A copy of each case is enough here; the two answers run on the same controller, the accepted
    // one first.
    for (const Case c : {Case{true, "push/accept"}, Case{false, "push/decline"}}) {
        SCOPED_TRACE(c.event);
        // Emptied for each case, so the comparison below proves that exactly one event was
        // reported.
        events->clear();
        auto asked = push->request();
        // The request stays open until a button is clicked, so the dialog has to finish opening
        // before it is looked up.
        settleDialogs();
        auto confirm = p.shown<orvane::VMiniGameDialogConfirm>();
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->title->text(), "Notifications");
        (c.accept ? confirm->accept : confirm->reject)->click();
        auto answered = settle(asked);
        settleDialogs();
        EXPECT_EQ(*events, std::vector<std::string>{c.event});
        if (c.accept) {
            EXPECT_TRUE(answered->value);
            EXPECT_TRUE(push->approved());
        } else {
            ASSERT_TRUE(answered->reason);
            // A decline is reported as a rejection, so callers of request have to handle
            // "cancelled" as a normal answer.
            EXPECT_EQ(answered->reason->message(), "cancelled");
        }
    }
}

} // namespace
