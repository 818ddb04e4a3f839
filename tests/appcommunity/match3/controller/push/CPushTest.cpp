// The game's notifications in the booted entry on the stand-in, over the scripted notification
// extensions: the lives notification planned for the moment all lives are back and cancelled at
// full lives, the player's switch, and the reminders planned only for the types the language
// describes.
#include "match3/controller/push/CPush.h"

#include "game/support/EntryTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/model/player/Player.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "pwk/controller/app/CMainPWK.h"
#include "testing/runtime/native/ScriptedLocalNotifications.h"
#include "testing/runtime/native/ScriptedPushNotifications.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using match3::Player;
using Registration = rt::PushNotifications::RegistrationEvent;

// Delays are compared in whole milliseconds, so these are integers: the reminder after seven days
// is 7 * DAY = 604800000.
constexpr std::int64_t DAY = 86400000;
constexpr std::int64_t MINUTE = 60000;
// Time for one life to come back. From full lives, n lives spent at once plan the notification n *
// COOLDOWN ahead.
constexpr std::int64_t COOLDOWN = Player::LIVES_COOLDOWN;

class CPushTest : public game_testing::EntryTest {
protected:
    // Both scripted extensions become the shared ones before start() builds the entry, so the push
    // controller meets them from its first call.
    CPushTest() {
        push->setAuthorisation(rt::PushNotifications::Authorisation::Authorised);
        rt::PushNotifications::setShared(push);
        rt::LocalNotifications::setShared(local);
    }
    ~CPushTest() override {
        // The entry goes first, while the shared extensions it uses are still set.
        entry.reset();
        rt::PushNotifications::setShared(nullptr);
        rt::LocalNotifications::setShared(nullptr);
    }

    // Builds the entry and runs it to its ready hook, by which the push controller has started.
    void start() {
        startEntry();
        ASSERT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
        app = entry->game();
        cpush = std::dynamic_pointer_cast<match3::CPush>(app->cpush);
        ASSERT_TRUE(cpush);
    }
    // Started, with the device's registration in.
    void boot() {
        // Scripted ahead of start(), so the answer is waiting when the controller registers. A
        // test that needs the registration left open calls start() instead.
        push->scriptRegistration({{Registration::Kind::Succeeded, "token-1", ""}});
        start();
        ASSERT_TRUE(runUntil([&] { return cpush->isRegistered(); }));
        loop.flush();
    }
    match3::CPlayer& cplayer() { return *app->cplayer; }
    Player& player() { return *app->player; }
    std::string memberId() { return app->member->me()->memberId.value_or(""); }
    // The delay planned for each id, in ms.
    std::map<int, std::int64_t> delays() const {
        // Rounding turns the plan's fractional seconds into exact integers, so whole maps can be
        // compared without a tolerance.
        std::map<int, std::int64_t> out;
        for (const auto& [id, planned] : local->scheduled())
            out[id] = std::llround(planned.delaySeconds * 1000);
        return out;
    }
    // The lives notification has id 0. An empty result means none is planned, which differs from
    // one planned with delay 0.
    std::optional<std::int64_t> livesDelay() const {
        const auto all = delays();
        const auto found = all.find(0);
        return found == all.end() ? std::nullopt : std::optional<std::int64_t>(found->second);
    }

    std::shared_ptr<rt::ScriptedPushNotifications> push = std::make_shared<rt::ScriptedPushNotifications>();
    std::shared_ptr<rt::ScriptedLocalNotifications> local = std::make_shared<rt::ScriptedLocalNotifications>();
    std::shared_ptr<pwk::CMainPWK> app;
    std::shared_ptr<match3::CPush> cpush;
};

TEST_F(CPushTest, TheRemindersArePlannedAtTheStartByTheirIdsAndTheTokenReachesTheServer) {
    boot();
    // Ids 1 to 5 match their day, then 6 stands for day 7 and 7 for day 10. Comparing the whole
    // map also proves that id 0 is absent, as the lives are full.
    const std::map<int, std::int64_t> expected{{1, DAY},     {2, 2 * DAY}, {3, 3 * DAY}, {4, 4 * DAY},
                                               {5, 5 * DAY}, {6, 7 * DAY}, {7, 10 * DAY}};
    EXPECT_EQ(delays(), expected);
    const auto& week = local->scheduled().at(6);
    EXPECT_EQ(week.title, app->lang.t("push.r7d.title"));
    EXPECT_EQ(week.body, app->lang.t("push.r7d.description"));
    EXPECT_NE(week.title, app->lang.t("push.title"));
    const Json tokens = record(memberId())["pushTokens"];
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0]["pushToken"], "token-1");
}

TEST_F(CPushTest, ALanguageWithoutAReminderTextPlansNoneOfThatId) {
    // Both languages are edited before boot(), so the outcome doesn't depend on which one the
    // entry picks. Each temporary stream closes at the end of its statement, so the file is read
    // completely before it is rewritten.
    for (const char* language : {"en.json", "fr.json"}) {
        const std::filesystem::path file = packageApp() / "assets" / "lang" / language;
        Json texts = Json::parse(std::ifstream(file));
        texts.erase("push.r7d.title");
        texts.erase("push.r7d.description");
        std::ofstream(file) << texts.dump(2);
    }
    boot();
    ASSERT_FALSE(app->lang.has("push.r7d.description"));
    ASSERT_TRUE(app->lang.has("push.r10d.description"));
    // Id 6 leaves a gap and the ten-day reminder keeps id 7: ids belong to the reminder type, not
    // to its position among those planned.
    const std::map<int, std::int64_t> expected{{1, DAY},     {2, 2 * DAY}, {3, 3 * DAY},
                                               {4, 4 * DAY}, {5, 5 * DAY}, {7, 10 * DAY}};
    EXPECT_EQ(delays(), expected);
}

// Each step changes the lives, then reads the lives notification planned.
TEST_F(CPushTest, TheLivesNotificationFollowsEveryLivesChange) {
    boot();
    ASSERT_EQ(player().lives(), 5);
    ASSERT_FALSE(livesDelay());
    struct Step {
        std::string name;
        std::function<void()> act;
        std::optional<std::int64_t> planned;
    };
    // The steps share one player, so their order matters: lives go 5, 4, 3, then 4 after ten
    // minutes, which count towards the cooldown already running. They then go to 5, to 0 with five
    // cooldowns to wait, and back to full by the refill.
    const std::vector<Step> steps = {
        {"one life spent at 5", [&] { cplayer().addLives(-1); }, COOLDOWN},
        {"another one", [&] { cplayer().addLives(-1); }, 2 * COOLDOWN},
        {"ten minutes later, one given back",
         [&] {
             loop.advance(10 * MINUTE);
             cplayer().addLives(1);
         },
         COOLDOWN - 10 * MINUTE},
        {"one more reaches 5", [&] { cplayer().addLives(1); }, std::nullopt},
        {"all spent", [&] { cplayer().addLives(-5); }, 5 * COOLDOWN},
        {"a refill",
         [&] {
             // The refill is paid from the member's balance, so coins are put there first.
             app->member->me()->setPremium(900);
             ASSERT_TRUE(cplayer().purchaseLives());
         },
         std::nullopt},
        {"one spent again", [&] { cplayer().addLives(-1); }, COOLDOWN},
        {"three added at 4", [&] { cplayer().addLives(3); }, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        loop.flush();
        EXPECT_EQ(livesDelay(), step.planned);
    }
    // This plans a notification only if the last step stopped at 5 lives; with 7 held, one fewer
    // would still be full.
    cplayer().addLives(-1);
    ASSERT_EQ(local->scheduled().count(0), 1u);
    EXPECT_EQ(local->scheduled().at(0).title, app->lang.t("push.lives.title"));
    EXPECT_EQ(local->scheduled().at(0).body, app->lang.t("push.lives.description"));
}

TEST_F(CPushTest, WithNotificationsOffNothingIsPlannedAndTheServerKeepsTheSwitch) {
    boot();
    cpush->setEnabled(false);
    // Switching off clears the plan within the call, before the loop is flushed.
    EXPECT_TRUE(local->scheduled().empty());
    cplayer().addLives(-2);
    loop.flush();
    EXPECT_TRUE(local->scheduled().empty());
    ASSERT_TRUE(runUntil([&] { return record(memberId())["data"].value("pushDisabled", false); }));

    // Back on: the reminders again, and the next change plans the lives notification.
    cpush->setEnabled(true);
    loop.flush();
    // Seven means reminders only: two lives are missing, yet switching on doesn't plan id 0 by
    // itself.
    EXPECT_EQ(local->scheduled().size(), 7u);
    cplayer().addLives(-1);
    loop.flush();
    // Three lives missing, less the time the server took.
    EXPECT_EQ(livesDelay(), player().livesAllTime());
    // The lower bound shows that the two lives spent while switched off count too; one missing
    // life alone could not exceed one cooldown.
    EXPECT_GT(player().livesAllTime(), 2 * COOLDOWN);
}

TEST_F(CPushTest, ALivesChangeBeforeTheRegistrationActsOnceItIsIn) {
    // No registration scripted: it stays open until the extension answers.
    start();
    loop.flush();
    ASSERT_FALSE(cpush->isRegistered());
    // Spent and given back while the registration is open, so a plan followed by a cancel is
    // outstanding. If they were acted on in the wrong order, id 0 would remain.
    cplayer().addLives(-1);
    cplayer().addLives(1);
    loop.flush();
    EXPECT_TRUE(local->scheduled().empty());
    push->fireRegistration({Registration::Kind::Succeeded, "token-1", ""});
    ASSERT_TRUE(runUntil([&] { return cpush->isRegistered(); }));
    loop.flush();
    // The cancel came last: no notification for lives that are all there.
    EXPECT_EQ(local->scheduled().size(), 7u);
    EXPECT_FALSE(livesDelay());
    // Neither lives change made during the wait asked the extension to register again.
    EXPECT_EQ(push->count("registerForPush"), 1u);

    cplayer().addLives(-1);
    loop.flush();
    // The lives were full again, so the cooldown starts afresh and the time spent waiting for the
    // registration isn't deducted.
    EXPECT_EQ(livesDelay(), COOLDOWN);
}

} // namespace
