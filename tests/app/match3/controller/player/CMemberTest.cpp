/*
 * Checks the round trip between the player in memory and the member's saved JSON, on a pinned
 * clock so that dates and life counts repeat from run to run. A test builds an app, then fills the
 * player by hand or feeds a save to fromJSON, and compares what getMemberData writes with the
 * fixture. Full saves, a login reply laid over a local copy and saves with one broken part are
 * covered. A second newApp replaces the first app, so references taken from member() or player()
 * before it must not be used after it.
 */
#include "match3/controller/player/CMember.h"

#include "app/match3/controller/player/PlayerAppDoubles.h"
#include "common/SourceRoot.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Booster.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "orvane/utils/TimeUtils.h"
#include "shell/support/ShellTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using match3::CMember;
using match3::Player;
using orvane::Value;

constexpr double NOW = 1700000000000.0;

// Parses the file anew on each call, so a test may break its own copy and still compare with an
// intact one.
Value fixtureData() {
    std::ifstream in(testsupport::fixturesRoot() / "player" / "member-data.json");
    std::ostringstream text;
    text << in.rdbuf();
    return Value::parse(text.str());
}

// `current` is a zero-based position in `levels`, not a level id: {"1", "2", "3"} with 1 makes
// level "2" current. It is looked up last because the levels must be in the list first.
std::shared_ptr<match3::Episode> episode(const std::string& id, const std::string& group,
                                         const std::vector<std::string>& levels, std::size_t current) {
    auto made = std::make_shared<match3::Episode>();
    made->id = id;
    made->group = group;
    for (const std::string& levelId : levels) {
        auto level = std::make_shared<match3::Level>();
        level->id = levelId;
        made->addLevel(level);
    }
    made->current = made->levels.at(current);
    return made;
}

class CMemberTest : public shell_testing::ShellTest {
protected:
    // The clock is pinned before a test makes its app, so that life counts worked out from a date
    // do not depend on when the test runs.
    CMemberTest() { orvane::TimeUtils::setNow(NOW); }
    ~CMemberTest() override {
        // The app goes while the clock is still pinned and the base fixture still stands.
        app.reset();
        orvane::TimeUtils::useSystemClock();
    }

    // A new app; its member controller and player.
    void newApp() {
        if (app)
            app->dispose();
        app = player_testing::makeApp(sprite, makeFacade(), seen);
        // The member is asked for here because player() dereferences app->player without a check;
        // the first test expects both to be the same object.
        member().me();
    }
    // The cast is unchecked, so it holds only while the app's member controller is a CMember.
    CMember& member() { return static_cast<CMember&>(*app->member); }
    Player& player() { return *app->player; }
    Value& data() { return member().me()->data; }

    // Every key of the expected data, and no other.
    static void expectKeyForKey(const Value& actual, const Value& expected) {
        // A key that `actual` lacks reads as null. One whose expected value is null would
        // therefore pass here, and only the size comparison below can catch it.
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(actual.value(key, Value()), value) << key;
        EXPECT_EQ(actual.size(), expected.size()) << actual.dump();
    }

    // The app's doubles keep references to this, so it must outlive the app.
    player_testing::Seen seen;
    std::shared_ptr<match3::CMain> app;
};

TEST_F(CMemberTest, ThePlayerIsTheMemberAndTheAppsPlayer) {
    newApp();
    ASSERT_TRUE(app->player);
    EXPECT_EQ(member().player, app->player);
    EXPECT_EQ(member().me().get(), app->player.get());
    EXPECT_EQ(&app->playerBoosters(), &app->player->boosters);
    EXPECT_EQ(&app->cplayer->player(), app->player.get());
}

TEST_F(CMemberTest, TheSavedDataHoldsThePlayersKeysBesideTheOthers) {
    newApp();
    const Value expected = fixtureData();
    for (const char* other : {"tutorial", "popupsViewed", "language", "messagesAllowed", "pushDisabled"})
        data()[other] = expected[other];
    Player& p = player();
    // The lives date is the moment when all lives are back. 2400000 ms is 40 minutes ahead, which
    // the reading half below turns into 3 lives.
    p.setLivesDate(static_cast<std::int64_t>(NOW) + 2400000);
    p.chapterId = "2";
    p.paragraphTasks = Value{{"p1", true}, {"p2", 2}};
    p.episodes = {episode("1", "default", {"1", "2", "3"}, 1), episode("7", "bonus", {"20", "21"}, 0)};
    p.boosters.getBooster("killOne")->setQuantity(2);
    p.boosters.getBooster("bomb")->setQuantity(3);
    p.boosters.getBooster("bomb")->setSelected(true);
    p.tasksReward = match3::TasksReward::fromJSON(p.boosters, expected["tasksReward"]);
    expectKeyForKey(member().getMemberData(), expected);

    // Read back by a new app, the same data comes out.
    newApp();
    // The new app starts without a reward, so the match below comes from reading the save and not
    // from state left by the first half.
    EXPECT_FALSE(member().getMemberData().contains("tasksReward"));
    member().fromJSON(Value{{"data", expected}});
    expectKeyForKey(member().getMemberData(), expected);
    EXPECT_EQ(player().lives(), 3);
    EXPECT_EQ(player().episodeGroups, expected["episodes"]);
    EXPECT_TRUE(player().boosters.getBooster("bomb")->selected());
}

TEST_F(CMemberTest, AKeyTheLoginReplyLacksKeepsTheLocalCopysValue) {
    newApp();
    const Value local = fixtureData();
    int changes = 0;
    // Starts at a value no life count has, so a listener that never ran cannot pass for one that
    // saw a real count.
    int livesWhenChanged = -1;
    member().me()->signalChanged.add([&] {
        ++changes;
        livesWhenChanged = player().lives();
    });
    // Reading the local copy restores the player without dispatching a change; the count stays 0
    // until the login reply.
    member().fromJSON(Value{{"data", local}}, false, orvane::MiniGameMember::Source::LocalCopy);
    EXPECT_EQ(changes, 0);
    // The reply holds lives and nothing else. A date four cooldowns ahead means four of the five
    // lives are still missing, which leaves 1.
    const Value reply = {{"data", {{"lives", {{"nb", 1}, {"date", NOW + 4 * Player::LIVES_COOLDOWN}}}}}};
    member().fromJSON(reply);
    // The change is dispatched once the player holds what was read.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(livesWhenChanged, 1);
    const Value saved = member().getMemberData();
    EXPECT_EQ(saved["lives"], (Value{{"nb", 1}, {"date", NOW + 4 * Player::LIVES_COOLDOWN}}));
    for (const char* key : {"story", "episodes", "boosters", "tasksReward"})
        EXPECT_EQ(saved[key], local[key]) << key;
}

// Each save is the fixture with one part broken; it loads, and the rest of it is restored.
TEST_F(CMemberTest, BrokenSavesLoadWithoutAWrapANaNOrACrash) {
    struct Case {
        std::string name;
        std::function<void(Value&)> breakIt;
        // Holds the quantity and the selection alone; the check adds the type.
        Value bomb; // the "bomb" entry written back
        int lives;
    };
    // The bomb's position in the fixture's list, which is also its position in what is written
    // back.
    const auto bombAt = [](Value& save) -> Value& { return save["boosters"][5]; };
    // A quantity that is negative, null or text becomes 0, a fraction is cut (2.7 gives 2) and a
    // huge one is capped (1e12 gives 999999). A booster left at 0 also loses its selection.
    // Without a readable date the lives come out full, at 5, whatever the save's count says.
    const std::vector<Case> cases = {
        {"quantity -3", [&](Value& s) { bombAt(s)["quantity"] = -3; }, {{"quantity", 0}, {"selected", false}}, 3},
        {"quantity \"abc\"",
         [&](Value& s) { bombAt(s)["quantity"] = "abc"; },
         {{"quantity", 0}, {"selected", false}},
         3},
        {"quantity 2.7", [&](Value& s) { bombAt(s)["quantity"] = 2.7; }, {{"quantity", 2}, {"selected", true}}, 3},
        {"quantity 1e12",
         [&](Value& s) { bombAt(s)["quantity"] = 1e12; },
         {{"quantity", 999999}, {"selected", true}},
         3},
        {"quantity null",
         [&](Value& s) { bombAt(s)["quantity"] = nullptr; },
         {{"quantity", 0}, {"selected", false}},
         3},
        {"selected as text",
         [&](Value& s) { bombAt(s)["selected"] = "true"; },
         {{"quantity", 3}, {"selected", false}},
         3},
        {"a null entry",
         [](Value& s) { s["boosters"].insert(s["boosters"].begin(), nullptr); },
         {{"quantity", 3}, {"selected", true}},
         3},
        {"an unknown type",
         [](Value& s) {
             // Appended after the known boosters; the size check of 8 shows that it is not written
             // back.
             s["boosters"].push_back({{"type", "laser"}, {"quantity", 4}});
         },
         {{"quantity", 3}, {"selected", true}},
         3},
        {"bomb at 0 selected",
         [&](Value& s) {
             bombAt(s) = {{"type", "bomb"}, {"quantity", 0}, {"selected", true}};
         },
         {{"quantity", 0}, {"selected", false}},
         3},
        {"date null", [](Value& s) { s["lives"]["date"] = nullptr; }, {{"quantity", 3}, {"selected", true}}, 5},
        {"date \"x\"", [](Value& s) { s["lives"]["date"] = "x"; }, {{"quantity", 3}, {"selected", true}}, 5},
        {"lives a number", [](Value& s) { s["lives"] = 3; }, {{"quantity", 3}, {"selected", true}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new app for each case, so nothing restored by the one before can hide a failed read.
        newApp();
        Value save = fixtureData();
        c.breakIt(save);
        member().fromJSON(Value{{"data", save}});
        const Value written = member().getMemberData();
        const Value bomb = {{"type", "bomb"}, {"quantity", c.bomb["quantity"]}, {"selected", c.bomb["selected"]}};
        // Position 5 holds even for the case that puts a null entry in front, since the list is
        // written in the player's own order and not the save's.
        EXPECT_EQ(written["boosters"][5], bomb);
        EXPECT_EQ(written["boosters"].size(), 8u);
        // A booster beside the broken one keeps its count.
        EXPECT_EQ(written["boosters"][0]["quantity"], 2);
        EXPECT_EQ(player().lives(), c.lives);
        EXPECT_EQ(written["story"], fixtureData()["story"]);
        EXPECT_EQ(written["tasksReward"], fixtureData()["tasksReward"]);
        EXPECT_EQ(written.dump().find("NaN"), std::string::npos);
    }
    // Looked for once after the loop, so it shows that the message was logged by at least one
    // case, not by each.
    EXPECT_TRUE(logHolds("\"lives\" has no date that can be read"));
}

} // namespace
