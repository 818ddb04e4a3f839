/*
 * Follows the member's state between the game, its local copy and the server. Changes collect in
 * me().data and me().actions; a save sends the difference from oldData, the state last
 * acknowledged, together with the waiting actions, and also writes the local copy. The tests move
 * the loop's clock by exact steps to see when a save goes out, then compare the request, the
 * server's record and the stored files. Others break the cycle with failures, a game object that
 * goes away mid-request or a change of account, and start a new game on the same files.
 */
#include "orvane/minigames/MiniGameMember.h"

#include "devserver/TestControls.h"
#include "orvane/Err.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/utils/LocalData.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/store/AppStorage.h"
#include "shell/support/ServerShellTest.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

using orvane::Value;
using testing_support::describe;
using testing_support::watch;

namespace {

class MemberSaveTest : public shell_testing::ServerShellTest {
protected:
    static constexpr const char* SHARED = "shared/game_1.json";
    static constexpr const char* MIRROR = "com.orvane.test.game_1.json";

    // A game that read its local copy, then logged in.
    std::shared_ptr<shell_testing::TestGame> loggedIn() {
        auto made = makeServerGame();
        // The version has to be set before initShared reads the copy, and the copy has to be read
        // before the login, which then sends the stored code. In the other order the login would
        // make a new guest.
        made->config["sharedVersion"] = 1;
        auto read = settle(made->member->initShared());
        EXPECT_TRUE(read->value);
        login(*made);
        return made;
    }
    orvane::MiniGameMember& member() { return *game->member; }
    orvane::Member& me() { return *game->member->me(); }
    std::string id() { return me().memberId.value_or(""); }

    // The stored file as JSON; null when there is none.
    Json stored(const std::string& file) const {
        const auto bytes = rt::AppStorage(data.path()).read(file);
        return bytes ? Json::parse(*bytes) : Json();
    }
    unsigned mode(const std::string& file) const {
        // Gives the permission bits alone, or 0 when the file cannot be looked up, so a missing
        // file cannot pass for one with mode 0600.
        struct stat info {};
        if (::stat(rt::AppStorage(data.path()).pathOf(file).c_str(), &info) != 0)
            return 0;
        return info.st_mode & 0777;
    }
    // Saves the client has sent (its send line, apart from the reply's).
    std::size_t sends() const {
        // The client's send line holds both "POST /save" and "retries:". Asking for both keeps the
        // reply's line from being counted as another send.
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("POST /save") != line.npos && line.find("retries:") != line.npos;
        }));
    }
    // Runs until that many saves were answered.
    bool answered(std::size_t saves) {
        return runUntil([&] { return logCount("POST /save reply:") >= saves; });
    }
    // Every queued request before this one has settled once it is answered.
    void drainQueue() {
        auto marker = settle(game->server->post("/load"));
        ASSERT_TRUE(marker->value) << describe(*marker->reason);
    }
    static std::vector<std::string> names(const Json& actions) {
        std::vector<std::string> out;
        for (const Json& action : actions)
            out.push_back(action.value("_a", ""));
        return out;
    }
    // Equal whatever the order of object keys.
    static bool same(const Value& a, const Value& b) {
        // A plain nlohmann::json object keeps its keys sorted, so parsing both dumps into it
        // removes differences in order. Types still count: 1 and "1" stay different.
        return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
    }
};

TEST_F(MemberSaveTest, ActionsAskForOneSaveTwoSecondsAfterTheLastAndOptionalOnesWaitForTheNext) {
    game = loggedIn();
    const auto start = static_cast<std::int64_t>(orvane::TimeUtils::now());
    member().addAction("level/start", {{"level", "1"}});
    loop.advance(1000);
    member().addAction("booster/use", {{"type", "bomb"}});
    loop.advance(1000);
    member().addAction("level/failure", {{"level", "1"}});
    // The actions came at 0, 1000 and 2000 ms, and each one moved the save back to two seconds
    // after itself. This step ends at 3999 ms with nothing sent, and the next millisecond reaches
    // 2000 + 2000 = 4000.
    loop.advance(1999);
    // Waiting on the server would move the clock on: the client's own line tells nothing left.
    EXPECT_EQ(sends(), 0u);
    loop.advance(1);
    EXPECT_EQ(sends(), 1u);
    ASSERT_TRUE(answered(1));
    const Json sent = requestsTo("/save");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["fields"]["dataTime"], "0");
    EXPECT_FALSE(sent[0]["fields"].contains("data"));
    const Json actions = Json::parse(sent[0]["fields"]["actions"].get<std::string>());
    EXPECT_EQ(names(actions), (std::vector<std::string>{"level/start", "booster/use", "level/failure"}));
    // _d is the time an action was queued and _t its age when sent. With the save at 4000 ms, the
    // three ages are 4000, 3000 and 2000.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(actions[i]["_d"], start + 1000 * static_cast<std::int64_t>(i));
        EXPECT_EQ(actions[i]["_t"], 4000 - 1000 * static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(actions[1]["type"], "bomb");

    const Json storedActions = record(id())["storedActions"];
    EXPECT_EQ(names(storedActions), (std::vector<std::string>{"level/start", "booster/use", "level/failure"}));
    for (const Json& action : storedActions)
        EXPECT_TRUE(action.contains("_a") && action.contains("_d") && action.contains("_t")) << action.dump();
    EXPECT_TRUE(me().actions.empty());

    // An optional action sends nothing by itself.
    member().addAction("level/quit", {{"level", "1"}}, true);
    loop.advance(5000);
    drainQueue();
    EXPECT_EQ(requestsTo("/save").size(), 1u);
    // The optional action was still waiting after five seconds. A save made for any reason takes
    // it along.
    auto saved = settle(member().save());
    ASSERT_TRUE(saved->value) << describe(*saved->reason);
    EXPECT_EQ(names(record(id())["storedActions"]).back(), "level/quit");
}

TEST_F(MemberSaveTest, ADelayedSaveOnlyComesForward) {
    game = loggedIn();
    me().data["lives"] = 4;
    // Due at 5000 ms. The later call asks for 1000 + 10000 = 11000 and is ignored, as a save is
    // already due earlier. The clock then goes to 4999 without a send and to 5000 with one.
    member().saveDelayed(5000);
    loop.advance(1000);
    member().saveDelayed(10000);
    loop.advance(3999);
    EXPECT_EQ(sends(), 0u);
    loop.advance(1);
    EXPECT_EQ(sends(), 1u);
    ASSERT_TRUE(answered(1));

    me().data["lives"] = 3;
    member().saveDelayed(10000);
    // A negative delay counts as due at once, so it replaces the ten seconds asked for before it
    // and goes out without the clock moving.
    member().saveDelayed(-5);
    loop.advance(0);
    EXPECT_EQ(sends(), 2u);
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(record(id())["data"], (Json{{"lives", 3}}));
    // The earlier, longer delay was replaced: nothing more is sent.
    loop.advance(10000);
    drainQueue();
    EXPECT_EQ(requestsTo("/save").size(), 2u);
}

TEST_F(MemberSaveTest, SavesAskedForWhileOneIsInFlightMakeOneMore) {
    game = loggedIn();
    member().addAction("level/start", {{"level", "1"}});
    // What this save sends is fixed here: the action, and no data, since nothing has changed yet.
    // While it is in flight, save() hands back the same promise, and the five calls in the loop
    // lead to one further save with the last value, 4.
    const auto first = member().save();
    for (int i = 0; i < 5; ++i) {
        me().data["n"] = i;
        EXPECT_TRUE(member().save() == first) << i;
    }
    auto outcome = settle(first);
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    ASSERT_TRUE(answered(2));
    drainQueue();
    const Json sent = requestsTo("/save");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0]["fields"].contains("actions"));
    EXPECT_FALSE(sent[0]["fields"].contains("data")) << "the state changed after the first was made";
    EXPECT_EQ(Json::parse(sent[1]["fields"]["data"].get<std::string>()), (Json{{"n", 4}}));
    EXPECT_FALSE(sent[1]["fields"].contains("actions"));
    EXPECT_EQ(record(id())["data"], (Json{{"n", 4}}));
}

TEST_F(MemberSaveTest, AnActionQueuedWhileASaveIsInFlightGoesTwoSecondsLater) {
    game = loggedIn();
    me().data["n"] = 1;
    const auto first = member().save();
    // The save in flight was made before this action and does not include it. Unlike a repeated
    // save(), the action does not go out as soon as the first reply is in: it keeps its own two
    // seconds.
    member().addAction("level/success", {{"level", "1"}});
    const double queuedAt = loop.now();
    auto outcome = settle(first);
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    ASSERT_TRUE(answered(2));
    EXPECT_GE(loop.now() - queuedAt, 2000.0) << "sent on the action's own cadence";
    drainQueue();
    const Json sent = requestsTo("/save");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0]["fields"].contains("actions"));
    EXPECT_EQ(names(Json::parse(sent[1]["fields"]["actions"].get<std::string>())),
              (std::vector<std::string>{"level/success"}));
    EXPECT_TRUE(me().actions.empty());
}

TEST_F(MemberSaveTest, TheDifferenceAppliedByTheServerGivesBackTheClientsState) {
    struct Row {
        Value before, after, sent;
    };
    // `sent` is the difference as it goes over the wire. A changed list travels as an object of
    // its changed indexes with "--l" set to 1: [1, 2] to [1, 3] gives {"1": 3, "--l": 1}. A
    // removed key or index is sent as "--delete". Values of different types count as changed, so 0
    // to false is sent. An object that has a "length" key gets no "--l", since it is not a list.
    const Row rows[] = {
        {{{"a", 1}, {"b", {1, 2}}},
         {{"a", 1}, {"b", {1, 3}}, {"c", true}},
         {{"b", {{"1", 3}, {"--l", 1}}}, {"c", true}}},
        {{{"x", {{"y", 1}}}}, {{"x", Value::object()}}, {{"x", {{"y", "--delete"}}}}},
        {{{"l", {1, 2, 3}}}, {{"l", Value::array({1})}}, {{"l", {{"1", "--delete"}, {"2", "--delete"}, {"--l", 1}}}}},
        {{{"k", Value::array({1})}}, {{"k", {{"z", 1}}}}, {{"k", {{"z", 1}}}}},
        {{{"n", 1}}, {{"n", "1"}}, {{"n", "1"}}},
        {{{"n", 0}}, {{"n", false}}, {{"n", false}}},
        {{{"o", {{"length", 1}}}}, {{"o", {{"length", 2}}}}, {{"o", {{"length", 2}}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.before.dump() + " -> " + row.after.dump());
        game = loggedIn();
        me().data = row.before;
        // Brings the server to `before`, and clearing the request log after it leaves only the
        // second save to look at. That one carries just the step from `before` to `after`.
        auto first = settle(member().save());
        ASSERT_TRUE(first->value) << describe(*first->reason);
        requests(true);
        me().data = row.after;
        auto second = settle(member().save());
        ASSERT_TRUE(second->value) << describe(*second->reason);

        const Json sent = requestsTo("/save");
        ASSERT_EQ(sent.size(), 1u);
        // The request log masks secrets inside JSON text, such as a key "c": the expectation is masked alike.
        const Json expected = devserver::TestControls::maskedFields({{"data", row.sent.dump()}})["data"];
        EXPECT_EQ(Json::parse(sent[0]["fields"]["data"].get<std::string>()), Json::parse(expected.get<std::string>()));
        EXPECT_TRUE(same(record(id())["data"], row.after)) << record(id())["data"].dump();

        auto reloaded = settle(member().reload());
        ASSERT_TRUE(reloaded->value) << describe(*reloaded->reason);
        EXPECT_TRUE(same(*reloaded->value, row.after)) << reloaded->value->dump();
        EXPECT_TRUE(same(me().oldData, row.after));
    }
}

TEST_F(MemberSaveTest, TheLocalCopyIsAnOwnerOnlyRecordWrittenOnlyWhenTheMemberChanged) {
    game = loggedIn();
    requests(true);
    // Nothing changed and no action: no request, only the local copy.
    auto nothing = settle(member().save());
    ASSERT_TRUE(nothing->value);
    EXPECT_TRUE(nothing->value->is_null());
    EXPECT_TRUE(logHolds("saveRequest: not sending, nothing changed in me.data"));
    drainQueue();
    EXPECT_TRUE(requestsTo("/save").empty());

    const Json copy = stored(SHARED);
    ASSERT_TRUE(copy.is_object());
    EXPECT_EQ(copy["sharedVersion"], 1);
    std::vector<std::string> keys;
    for (const auto& [key, value] : copy["member"].items())
        keys.push_back(key);
    // The list has the code "c" but no "sid": the session exists in memory, as the next check
    // requires, and is not written to disk.
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "memberId", "pseudo", "premium", "isPayer", "country",
                                              "registrationTime", "language", "appleId", "playstoreId", "facebookId",
                                              "facebookFriends", "actions", "oldData", "data"}));
    ASSERT_TRUE(me().c && me().sid);
    EXPECT_EQ(copy["member"]["c"], *me().c);
    EXPECT_EQ(copy["member"]["memberId"], id());
    EXPECT_EQ(stored(MIRROR)["member"], copy["member"]);
    EXPECT_EQ(mode(SHARED), 0600u);
    EXPECT_EQ(mode(MIRROR), 0600u);

    // Unchanged, the record is not written again.
    const Json generation = copy["__id__"];
    settle(member().save());
    EXPECT_EQ(stored(SHARED)["__id__"], generation);
    me().data["lives"] = 5;
    auto saved = settle(member().save());
    ASSERT_TRUE(saved->value) << describe(*saved->reason);
    EXPECT_NE(stored(SHARED)["__id__"], generation);
    EXPECT_EQ(stored(SHARED)["member"]["oldData"], (Json{{"lives", 5}}));

    // A new game object on the same copy is the same member.
    const std::string code = *me().c;
    const std::string memberId = id();
    game.reset();
    game = loggedIn();
    EXPECT_EQ(id(), memberId);
    EXPECT_EQ(me().data, (Value{{"lives", 5}}));
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(code), std::string::npos) << line;
}

TEST_F(MemberSaveTest, ABrokenLocalCopyIsReportedAndKeptAndTheGameStartsAsANewGuest) {
    // JSON that ends in the middle of the code, as if a write had been cut short. The login must
    // not send that partial code, and the file must survive unchanged under its new name when the
    // next save writes a fresh copy.
    const std::string broken = R"({"sharedVersion":1,"member":{"c":"an-old-co)";
    rt::AppStorage(data.path()).write(SHARED, broken);
    game = loggedIn();
    EXPECT_TRUE(logHolds("couldn't load sharedObject"));
    EXPECT_TRUE(logHolds("initShared: the local copy could not be read; it is kept as shared/game_1.json.broken-1"));
    const Json connect = requestsTo("/connect");
    ASSERT_EQ(connect.size(), 1u);
    EXPECT_FALSE(connect[0]["fields"].contains("c"));
    EXPECT_TRUE(me().isGuestUsername());

    auto saved = settle(member().save());
    ASSERT_TRUE(saved->value);
    EXPECT_EQ(stored(SHARED)["member"]["memberId"], id());
    EXPECT_EQ(rt::AppStorage(data.path()).read("shared/game_1.json.broken-1"), broken);
}

TEST_F(MemberSaveTest, AFailedSaveKeepsItsActionsAheadOfNewOnesAndItsDifference) {
    game = loggedIn();
    const Value acknowledged = me().oldData;
    // Two failures use up the first attempt and its retry, so the save itself fails. The third
    // request to /save is then the first to be handled normally.
    fail({{"path", "/save"}, {"mode", "http500"}, {"count", "2"}});
    me().data["lives"] = 2;
    member().addAction("level/start", {{"level", "1"}});
    loop.advance(500);
    auto failed = settle(member().save());
    ASSERT_TRUE(failed->reason);
    EXPECT_EQ(failed->reason->message(), orvane::Err::REQUEST_FAILED);
    EXPECT_TRUE(logHolds("saveRequest: failed"));
    // Nothing was acknowledged, so oldData stays as it was and the action stays queued. The next
    // save therefore works out the same difference again and puts the old action ahead of the new
    // one.
    EXPECT_EQ(me().oldData, acknowledged);
    EXPECT_EQ(me().actions.size(), 1u);

    loop.advance(1000);
    member().addAction("level/failure", {{"level", "1"}});
    loop.advance(2000);
    ASSERT_TRUE(answered(1));
    const Json sent = requestsTo("/save");
    ASSERT_EQ(sent.size(), 3u) << "two attempts, then the next save";
    const Json before = Json::parse(sent[0]["fields"]["actions"].get<std::string>());
    const Json after = Json::parse(sent[2]["fields"]["actions"].get<std::string>());
    EXPECT_EQ(names(after), (std::vector<std::string>{"level/start", "level/failure"}));
    EXPECT_EQ(before[0]["_t"], 500);
    // Each age is taken again when sent.
    EXPECT_EQ(after[1]["_t"], 2000);
    // The new action is 2000 ms old when sent. The old one must be older by exactly the gap
    // between their _d values, which is at least the 500 + 1000 + 2000 ms the clock was moved,
    // plus any time spent waiting for the failed attempts.
    EXPECT_EQ(after[0]["_t"].get<std::int64_t>() - 2000,
              after[1]["_d"].get<std::int64_t>() - after[0]["_d"].get<std::int64_t>());
    EXPECT_GT(after[0]["_t"].get<std::int64_t>(), 500 + 1000 + 2000 - 1);
    EXPECT_EQ(sent[2]["fields"]["data"], sent[0]["fields"]["data"]);
    EXPECT_EQ(names(record(id())["storedActions"]), (std::vector<std::string>{"level/start", "level/failure"}));
    EXPECT_EQ(record(id())["data"], (Json{{"lives", 2}}));
}

TEST_F(MemberSaveTest, ActionsCutOffByACrashAreSentAgainAndStoredOnce) {
    game = loggedIn();
    const std::string memberId = id();
    constexpr int delayMs = 300;
    fail({{"path", "/save"}, {"mode", "delay"}, {"ms", std::to_string(delayMs)}});
    member().addAction("level/start", {{"level", "1"}});
    member().addAction("booster/use", {{"type", "bomb"}});
    member().addAction("level/failure", {{"level", "1"}});
    me().data["lives"] = 4;
    auto cut = watch(member().save());
    // The server lists the request before it answers, so the game goes away after the actions
    // arrived but before it learns of it. The copy on disk still holds them.
    ASSERT_TRUE(runUntil([&] { return requestsTo("/save").size() == 1; }));
    const auto received = std::chrono::steady_clock::now();
    // The game object goes while the server still works on the request.
    game->dispose();
    game.reset();

    game = loggedIn();
    EXPECT_EQ(id(), memberId);
    EXPECT_EQ(names(me().actions), (std::vector<std::string>{"level/start", "booster/use", "level/failure"}));
    auto again = settle(member().save());
    ASSERT_TRUE(again->value) << describe(*again->reason);
    // Let the cut-off request finish on the server too.
    std::this_thread::sleep_until(received + std::chrono::milliseconds(delayMs + 200));
    EXPECT_EQ(requestsTo("/save").size(), 2u);
    // The new variable hides the fixture's method of the same name from here on, even in its own
    // initialiser, so the call needs this->.
    const Json record = this->record(memberId);
    EXPECT_EQ(names(record["storedActions"]),
              (std::vector<std::string>{"level/start", "booster/use", "level/failure"}));
    EXPECT_EQ(record["data"], (Json{{"lives", 4}}));
}

TEST_F(MemberSaveTest, DataTheServerRefusesShowsTheErrorAndRebootsOnceClosed) {
    game = loggedIn();
    auto old = game;
    fail({{"path", "/save"}, {"mode", "error"}, {"code", "dataMofidied"}});
    me().data["lives"] = 1;
    auto refused = settle(old->member->save());
    ASSERT_TRUE(refused->reason);
    const auto& calls = old->recordingUi->calls;
    // The dialog must be shown once although the save also rejects to its caller. The reboot comes
    // only after the dialog closes, so it is awaited separately.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "error: Invalid member data: dataMofidied"), 1);
    ASSERT_TRUE(runUntil([&] { return boots > 0; }));
    loop.advance(100);
    EXPECT_EQ(boots, 1);
}

TEST_F(MemberSaveTest, ALoginForAnotherAccountStoresItAndRebootsWithoutSettling) {
    std::string otherId, otherCode;
    {
        auto other = makeServerGame();
        login(*other);
        otherId = *other->member->me()->memberId;
        otherCode = *other->member->me()->c;
    }
    game = loggedIn();
    const std::string ownId = id();
    ASSERT_NE(ownId, otherId);
    // Writes the own account to disk, so that the next game starts out as that member and the
    // login finds a different one.
    settle(member().save());
    // A developer's code of the other account: the local copy's member id is not its account.
    auto old = makeServerGame();
    game = old;
    settle(old->member->initShared());
    EXPECT_EQ(id(), ownId);
    old->options.loginC = otherCode;
    old->testing.loginC = otherCode;
    auto reply = watch(old->server->connection());
    ASSERT_TRUE(runUntil([&] { return old->booter->rebooting(); }));
    EXPECT_TRUE(logHolds("connect: changing account, rebooting"));
    // The new account is already on disk while the reboot is under way. The next game reads that
    // file, and the code is cleared from the options so that the switch is not made twice.
    EXPECT_EQ(stored(SHARED)["member"]["memberId"], otherId);
    EXPECT_EQ(stored(SHARED)["member"]["c"], otherCode);
    EXPECT_FALSE(old->options.loginC);
    loop.advance(100);
    EXPECT_EQ(boots, 1);
    EXPECT_FALSE(reply->settled());
}

TEST_F(MemberSaveTest, TheLoginsStateWinsWhileTheAcknowledgedStateStaysTheLocalCopys) {
    game = loggedIn();
    me().data["lives"] = 5;
    settle(member().save());
    auto& copy = member().shared()->data()["member"];
    // Makes three states that differ: the server has 5 lives, the copy's oldData 4 and its data 3.
    // After the login, data is the server's 5, and oldData is still the copy's 4 and not the value
    // just received.
    copy["oldData"] = {{"lives", 4}};
    copy["data"] = {{"lives", 3}};
    member().shared()->save(false);
    game.reset();

    game = makeServerGame();
    settle(member().initShared());
    EXPECT_EQ(me().data, (Value{{"lives", 3}}));
    login(*game);
    EXPECT_EQ(me().data, (Value{{"lives", 5}}));
    EXPECT_EQ(me().oldData, (Value{{"lives", 4}}));
}

TEST_F(MemberSaveTest, AResetForgetsTheAccountSoTheNextLoginMakesANewMember) {
    game = loggedIn();
    const std::string first = id();
    me().data["lives"] = 5;
    settle(member().save());
    ASSERT_TRUE(stored(SHARED).is_object());
    // Removes both the copy and its mirror. A code left in either file could bring the old account
    // back, and the next login would not be that of a new member.
    member().reset();
    EXPECT_TRUE(stored(SHARED).is_null());
    EXPECT_TRUE(stored(MIRROR).is_null());
    game.reset();

    requests(true);
    game = loggedIn();
    EXPECT_NE(id(), first);
    EXPECT_FALSE(requestsTo("/connect")[0]["fields"].contains("c"));
}

} // namespace
