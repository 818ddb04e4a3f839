/*
 * Drives the server's coin and booster rules through member saves and reads the results back from
 * the load request, the member's record and row counts. Tests build dated actions with Actions,
 * send them through the save helpers of the Economy fixture, and compare the balances around them.
 * A refused save has to leave coins, data, stored actions and level runs as they were, so several
 * tests take a snapshot first. A win must be dated after its start, so the order in which actions
 * are built matters as well as their place in the list. TaskCredits reuses the fixture at a faster
 * pace, for rewards that need many wins.
 */
#include "devserver/Economy.h"
#include "devserver/support/ServerHarness.h"
#include "devserver/support/TestSigner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

namespace {

using devserver_test::errorOf;
using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::RestClient;
using devserver_test::ServerHarness;

// Actions get distinct dates, as the device's clock gives them.
class Actions {
public:
    // The date rises by one per call unless the caller sets _d, which leaves the counter alone.
    // Elements of a braced list are evaluated from left to right, so {start(x), win(x)} dates the
    // start before the win.
    Json operator()(const std::string& name, Json fields = Json::object()) {
        fields["_a"] = name;
        if (!fields.contains("_d"))
            fields["_d"] = ++date_;
        fields["_t"] = 1;
        return fields;
    }
    double date() const { return date_; }

private:
    double date_ = 1700000000000;
};

class Economy : public testing::Test {
protected:
    // By default three credits at once, then one an hour.
    explicit Economy(devserver::Settings::Throttle pace = {3, 3600})
        : server([pace](devserver::Settings& s) {
              // A level may credit 500 coins at most, except level 7 with 50. The key "7" is the
              // part after the # in "001-0007 #7".
              s.coinCapDefault = 500;
              s.coinCapLevels["7"] = 50;
              s.levelCredits = pace;
              // A reason credited by its table alone; "tasks" follows the task rewards.
              s.boosterRewards["bonus"] = {{"bomb", 3}, {"killOne", 3}, {"duo", 3}};
          }) {}

    // Posts a purchase signed with the test store's private key, which raises the balance by 5500.
    // The text is dumped once and the same string is signed and sent, because the signature covers
    // its exact bytes.
    void buyCoins() {
        devserver_test::TestSigner signer(ServerHarness::fixture("test_store_private.pem"));
        const std::string data = Json({{"orderId", "o1"},
                                       {"appId", "orvane.pwk"},
                                       {"productId", "pwk.mplay_4.99usd"},
                                       {"accountId", member.memberId()}})
                                     .dump();
        server.rest().post("/rest/action/payment", RestClient::form({{"key", "48-" + member.memberId()},
                                                                     {"productId", "pwk.mplay_4.99usd"},
                                                                     {"signedData", data},
                                                                     {"signature", signer.sign(data)}}));
    }
    Json save(const Json& list, const Json& diff = nullptr) { return member.save(diff, list); }
    // Fills the array element by element, so that a single action is still sent as a list of one.
    Json save(std::initializer_list<Json> actions, const Json& diff = nullptr) {
        Json list = Json::array();
        for (const Json& a : actions)
            list.push_back(a);
        return member.save(diff, list);
    }
    // Asks through the load request, as a client would, so it shows the balance the server reports
    // after the last save.
    std::int64_t premium() { return member.request("POST", "/load")["data"]["premium"].get<std::int64_t>(); }
    std::int64_t boosters(const std::string& type) {
        const Json b = server.record(member.memberId())["boosters"];
        return b.contains(type) ? b[type].get<std::int64_t>() : 0;
    }
    std::size_t stored() { return server.record(member.memberId())["storedActions"].size(); }

    Json start(const std::string& level) { return act("level/start", {{"level", level}}); }
    Json win(const std::string& level) { return act("level/success", {{"level", level}, {"score", 10}}); }
    // quantity is a Json rather than an integer so that a test can also send numbers that do not
    // fit a signed 64-bit value.
    Json coins(const std::string& level, Json quantity) {
        return act("/premium", {{"type", "level"}, {"quantity", std::move(quantity)}, {"opt", level}});
    }

    // Declared before member, whose initializer already needs server.rest(); members are built in
    // the order of their declaration.
    ServerHarness server;
    MemberClient member{server.rest()};
    Actions act;
};

// The refused save also carries a difference of the data. The record must still hold an empty
// object afterwards, which shows that the actions and the data are taken or refused together. With
// 5500 coins bought, a spend of 5500 leaves 0.
TEST_F(Economy, ASpendBeyondTheBalanceRefusesTheWholeSave) {
    const Json reply = save({act("/premium", {{"type", "lives"}, {"quantity", -900}})}, {{"lives", 5}});
    EXPECT_EQ(errorOf(reply), "premium.notEnough");
    const Json record = server.record(member.memberId());
    EXPECT_EQ(record["data"], Json::object());
    EXPECT_TRUE(record["storedActions"].empty());

    buyCoins();
    EXPECT_FALSE(save({act("/premium", {{"type", "lives"}, {"quantity", -5500}})}).contains("error"));
    EXPECT_EQ(premium(), 0); // a balance exactly equal to the spend is enough
}

// The start of a run and its win may arrive in different saves, and so may the win and its coins,
// so the server has to keep the run between saves. The balance goes from 0 to 120 and then, with
// level 7's 50, to 170.
TEST_F(Economy, LevelCoinsAreCreditedForAWonRunOfAPublishedLevelUpToItsCap) {
    // A failure and a retry that wins: one credit, in the save of the win or a later one.
    save({start("001-0001 #1"), act("level/failure", {{"level", "001-0001 #1"}}), start("001-0001 #1")});
    EXPECT_FALSE(save({win("001-0001 #1"), coins("001-0001 #1", 120)}).contains("error"));
    EXPECT_EQ(premium(), 120);
    EXPECT_FALSE(save({start("001-0007 #7"), win("001-0007 #7")}).contains("error"));
    EXPECT_FALSE(save({coins("001-0007 #7", 50)}).contains("error")); // the level's own cap, exactly
    EXPECT_EQ(premium(), 170);
}

TEST_F(Economy, EveryOtherLevelCreditRefusesItsWholeSave) {
    const std::string one = "001-0001 #1";
    // The pace allows three credits at once: the first two are used up here.
    ASSERT_FALSE(save({start(one), win(one), coins(one, 10), start(one), win(one), coins(one, 10)}).contains("error"));
    // The snapshot is taken after the two accepted credits, so every refused case below is
    // measured against the same state.
    const std::int64_t balance = premium();
    const std::size_t actions = stored();
    const std::int64_t runs = server.count("SELECT COUNT(*) FROM level_runs");

    struct Case {
        const char* name;
        Json actions;
        const char* code;
    };
    const auto list = [](std::initializer_list<Json> a) { return Json(a); };
    // Lies 1000 past the last date given so far, more than the table uses up, so the two dates set
    // by hand do not collide with counted ones.
    const double t = act.date() + 1000;
    // The whole table is built before the first save, and as each save is refused entirely, no
    // case affects the next. In the pace case two of the three credits are already gone: its first
    // ten coins would take the third and the next ten would need a fourth, so the save fails and
    // the third is given back. The case of the start left open shows that a later start of another
    // level takes the place of the earlier one.
    const Case cases[] = {
        {"a level of no episode", list({start("001-0099 #99"), win("001-0099 #99"), coins("001-0099 #99", 10)}),
         "level.unpublished"},
        {"a level not yet published", list({start("001-0008 #8"), win("001-0008 #8"), coins("001-0008 #8", 10)}),
         "level.unpublished"},
        {"a success without a start", list({win(one), coins(one, 10)}), "level.notWon"},
        {"a success dated before its start",
         list({act("level/start", {{"level", one}, {"_d", t + 10}}), act("level/success", {{"level", one}, {"_d", t}}),
               coins(one, 10)}),
         "level.notWon"},
        {"the start of another level", list({start("001-0002 #2"), win(one), coins(one, 10)}), "level.notWon"},
        {"two credits for one win", list({start(one), win(one), coins(one, 10), coins(one, 10)}), "level.notWon"},
        {"an earlier start left open", list({start(one), start("001-0002 #2"), win(one), coins(one, 10)}),
         "level.notWon"},
        {"more than the default cap", list({start(one), win(one), coins(one, 501)}), "level.overCap"},
        {"more than the level's cap", list({start("001-0007 #7"), win("001-0007 #7"), coins("001-0007 #7", 51)}),
         "level.overCap"},
        {"two wins in one save past the pace",
         list({start(one), win(one), coins(one, 10), start(one), win(one), coins(one, 10)}), "level.tooSoon"},
        {"the smallest 64-bit quantity", list({coins(one, std::numeric_limits<std::int64_t>::min())}),
         "request.invalidData"},
        {"a spend of the smallest 64-bit quantity",
         list({act("/premium", {{"type", "lives"}, {"quantity", std::numeric_limits<std::int64_t>::min()}})}),
         "request.invalidData"},
        {"a quantity past 64 bits signed", list({coins(one, std::uint64_t(1) << 63)}), "request.invalidData"},
        {"a quantity past the bound", list({coins(one, 1000000001)}), "request.invalidData"},
        {"coins of another kind", list({act("/premium", {{"type", "gift"}, {"quantity", 10}})}), "premium.refused"},
    };
    for (const Case& c : cases) {
        // The difference travels with each refused save, so that the check after the loop can tell
        // whether any of them wrote data.
        EXPECT_EQ(errorOf(save(c.actions, {{"changed", true}})), c.code) << c.name;
        EXPECT_EQ(premium(), balance) << c.name;
    }
    const Json record = server.record(member.memberId());
    EXPECT_EQ(record["storedActions"].size(), actions);
    EXPECT_FALSE(record["data"].contains("changed"));
    // Starts and wins inside refused saves must not remain as runs either, or a later credit could
    // lean on them.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM level_runs"), runs);

    // The third credit of the pace is still there.
    EXPECT_FALSE(save({start(one), win(one), coins(one, 10)}).contains("error"));
    EXPECT_EQ(premium(), balance + 10);
}

TEST_F(Economy, BoostersAreBoughtOnlyWithTheirPricedSpend) {
    buyCoins(); // 5500
    const auto spend = [&](const std::string& type, int price) {
        return act("/premium", {{"type", type}, {"quantity", -price}});
    };
    // quantity is the total after the purchase, not the amount added. With 3 killOne held, another
    // pack of three has to claim 6, so the 9 tried below is refused.
    const auto add = [&](const std::string& type, int total) {
        return act("booster/add", {{"type", type}, {"quantity", total}, {"reason", "purchase"}});
    };
    EXPECT_FALSE(save({spend("booster.killOne.3", 1900), add("killOne", 3)}).contains("error"));
    EXPECT_EQ(boosters("killOne"), 3);
    EXPECT_EQ(premium(), 3600);

    // Refused: no spend, a total that does not follow, a spend below the price, a spend on another kind.
    const Json refused[] = {
        save({add("bomb", 3)}),
        save({spend("booster.killOne.3", 1900), add("killOne", 9)}),
        save({spend("booster.killVertical.3", 1900), add("killVertical", 3)}),
        save({spend("booster.bomb.3", 1900), add("duo", 3)}),
    };
    for (const Json& reply : refused)
        EXPECT_EQ(errorOf(reply), "booster.invalidPurchase");
    // Three of the refused saves included a spend of 1900. The balance is still 5500 - 1900 =
    // 3600, so none of them was charged.
    EXPECT_EQ(premium(), 3600);
    EXPECT_EQ(boosters("killOne"), 3);

    EXPECT_FALSE(save({spend("booster.killVertical.1", 900), add("killVertical", 1)}).contains("error"));
    EXPECT_EQ(boosters("killVertical"), 1);
}

// The claimed total may exceed the held count by one to three, the pack size in the table for
// "bonus". Going from 3 to 5 bombs is a credit of two and passes.
TEST_F(Economy, OtherReasonsCreditAtMostTheirLargestPack) {
    const auto add = [&](const std::string& type, Json total, const std::string& reason = "bonus") {
        return act("booster/add", {{"type", type}, {"quantity", std::move(total)}, {"reason", reason}});
    };
    // Three of a kind at most.
    ASSERT_FALSE(save({add("bomb", 3)}).contains("error"));
    ASSERT_FALSE(save({add("bomb", 5), add("killOne", 2)}).contains("error"));
    const std::size_t actions = stored();

    struct Case {
        const char* name;
        Json action;
        const char* code;
    };
    // Five bombs are held here: 9 would add four, one more than the pack; 4 would take one away; 5
    // would add nothing. As each case is refused, the next one starts from five again.
    const Case cases[] = {
        {"the largest 64-bit count", add("bomb", std::numeric_limits<std::int64_t>::max()), "request.invalidData"},
        {"more than a pack", add("bomb", 9), "booster.refused"},
        {"a total below what is held", add("bomb", 4), "booster.refused"},
        {"the same total again", add("bomb", 5), "booster.refused"},
        {"a kind no gift holds", add("moves", 1), "booster.refused"},
        {"a reason of no table", add("bomb", 6, "gift"), "booster.refused"},
        {"no reason", act("booster/add", {{"type", "bomb"}, {"quantity", 6}}), "booster.refused"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(save({c.action})), c.code) << c.name;
    EXPECT_EQ(boosters("bomb"), 5);
    EXPECT_EQ(boosters("killOne"), 2);
    EXPECT_EQ(boosters("moves"), 0);
    EXPECT_EQ(stored(), actions);
}

// One bomb is held and used twice in the same save; the second use finds nothing left and the
// count stays at 0.
TEST_F(Economy, UsingABoosterNeverGoesBelowZero) {
    save({act("booster/add", {{"type", "bomb"}, {"quantity", 1}, {"reason", "bonus"}})});
    save({act("booster/use", {{"type", "bomb"}}), act("booster/use", {{"type", "bomb"}})});
    EXPECT_EQ(boosters("bomb"), 0);
}

// The client's list is stored with each quantity replaced by the server's own count for that type.
// Order, the selected flag and entries that cannot be matched to a type stay as sent, so later
// differences that address entries by position still land on the right one.
TEST_F(Economy, TheStoredBoosterListCarriesTheServersCounts) {
    const auto entry = [](const char* type, Json quantity, bool selected) {
        return Json{{"type", type}, {"quantity", std::move(quantity)}, {"selected", selected}};
    };
    // 50 bombs claimed with nothing behind them, 3 duos credited by a gift, a broken entry and
    // one without a type.
    const Json list = Json::array({entry("duo", 0, false), entry("bomb", 50, true), 7, Json{{"quantity", 9}}});
    ASSERT_FALSE(save({act("booster/add", {{"type", "duo"}, {"quantity", 3}, {"reason", "bonus"}})},
                      Json{{"boosters", list}, {"lives", Json{{"nb", 5}}}})
                     .contains("error"));

    // The duo entry goes from the claimed 0 to the credited 3, and the bomb entry from 50 to 0.
    const Json expected = Json::array({entry("duo", 3, false), entry("bomb", 0, true), 7, Json{{"quantity", 9}}});
    EXPECT_EQ(server.record(member.memberId())["data"]["boosters"], expected);
    EXPECT_EQ(server.record(member.memberId())["data"]["lives"], (Json{{"nb", 5}}));
    // A second client that logs in with the member's code has to see the corrected list too, not
    // only the one who saved it.
    EXPECT_EQ(MemberClient(server.rest(), member.code()).login()["data"]["data"]["boosters"], expected);

    // A later difference of the list still fits it, and a save without data keeps the counts.
    ASSERT_FALSE(
        save(Json::array(), Json{{"boosters", Json{{"--l", 1}, {"1", Json{{"quantity", 80}}}}}}).contains("error"));
    // This save has no difference, yet the stored list has to follow the use: duo falls from 3 to
    // 2. The 80 bombs claimed just before have become 0 again.
    ASSERT_FALSE(save({act("booster/use", {{"type", "duo"}})}).contains("error"));
    EXPECT_EQ(server.record(member.memberId())["data"]["boosters"],
              Json::array({entry("duo", 2, false), entry("bomb", 0, true), 7, Json{{"quantity", 9}}}));
}

// Wins as many as the tests need at the pace of level credits.
class TaskCredits : public Economy {
protected:
    // A hundred credits at once keep the pace out of the way, so what decides in these tests is
    // the wins and the packs.
    TaskCredits() : Economy({100, 1}) {}

    Json add(const std::string& type, std::int64_t total) {
        return act("booster/add", {{"type", type}, {"quantity", total}, {"reason", "tasks"}});
    }
    // n runs of a published level, each won after its start.
    Json wins(int n) {
        Json list = Json::array();
        for (int i = 0; i < n; ++i) {
            list.push_back(start("001-0001 #1"));
            list.push_back(win("001-0001 #1"));
        }
        return list;
    }
    std::int64_t counted() {
        return server.count("SELECT COUNT(*) FROM level_runs WHERE counted = 1 AND member_id = " + member.memberId());
    }
};

// Unlike a "bonus" credit, a "tasks" credit that is not due does not refuse the save: the action
// is stored and the booster count stays as it was. The tests therefore look at counts, not at
// errors.
TEST_F(TaskCredits, FollowTheMembersTaskRewardAndItsWins) {
    // Before gift 0's seven wins, the credit is kept and pays nothing; the save goes through.
    ASSERT_FALSE(save(wins(6)).contains("error"));
    const std::size_t before = stored();
    EXPECT_FALSE(save({add("bomb", 3)}).contains("error"));
    EXPECT_EQ(stored(), before + 1);
    EXPECT_EQ(boosters("bomb"), 0);

    ASSERT_FALSE(save(wins(1)).contains("error"));
    struct Case {
        const char* name;
        Json action;
        std::int64_t bombs;
        std::int64_t killOnes;
    };
    // The cases run in order and build on each other. The seventh win has just made gift 0 due;
    // the two wrong claims leave it due, the third collects it, and the repeat with a total of 6
    // pays nothing because the gift is already spent.
    const Case cases[] = {
        {"another type than the gift's", add("killOne", 3), 0, 0},
        {"another amount than the pack's", add("bomb", 2), 0, 0},
        {"the gift's pack", add("bomb", 3), 3, 0},
        {"the same pack again", add("bomb", 6), 3, 0},
        // Gift 1 needs five wins from the payment on.
        {"the next gift's pack before its wins", add("killOne", 3), 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(save({c.action}).contains("error"));
        EXPECT_EQ(boosters("bomb"), c.bombs);
        EXPECT_EQ(boosters("killOne"), c.killOnes);
    }
    // These five wins are the first since gift 0 was paid, so they make gift 1 due: three killOne.
    ASSERT_FALSE(save(wins(5)).contains("error"));
    EXPECT_FALSE(save({add("killOne", 3)}).contains("error"));
    EXPECT_EQ(boosters("killOne"), 3);
}

TEST_F(TaskCredits, OnlyTheWinsThatTheLevelCreditAcceptsCount) {
    // Seven of each, enough for gift 0 if they counted; every save still goes through.
    const auto seven = [&](const std::function<void(Json&)>& one) {
        Json list = Json::array();
        for (int i = 0; i < 7; ++i)
            one(list);
        return list;
    };
    struct Case {
        const char* name;
        Json actions;
    };
    const Case cases[] = {
        {"successes without a start", seven([&](Json& l) { l.push_back(win("001-0001 #1")); })},
        {"a level of no episode", seven([&](Json& l) {
             l.push_back(start("001-0099 #99"));
             l.push_back(win("001-0099 #99"));
         })},
        {"a level not published", seven([&](Json& l) {
             l.push_back(start("001-0008 #8"));
             l.push_back(win("001-0008 #8"));
         })},
        {"successes of another level than the start's", seven([&](Json& l) {
             l.push_back(start("001-0001 #1"));
             l.push_back(win("001-0002 #2"));
         })},
        {"a success dated before its start", seven([&](Json& l) {
             // Built before the start but added after it, so the win has the earlier date although
             // it stands later in the list.
             const Json won = win("001-0001 #1");
             l.push_back(start("001-0001 #1"));
             l.push_back(won);
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(save(c.actions)), "");
        EXPECT_EQ(counted(), 0);
        EXPECT_FALSE(save({add("bomb", 3)}).contains("error"));
        EXPECT_EQ(boosters("bomb"), 0);
    }
    // Seven proper wins now pay gift 0, so the uncounted runs and unpaid claims before them have
    // not used it up.
    ASSERT_FALSE(save(wins(7)).contains("error"));
    EXPECT_EQ(counted(), 7);
    EXPECT_FALSE(save({add("bomb", 3)}).contains("error"));
    EXPECT_EQ(boosters("bomb"), 3);
}

// Five proper wins in one save meet a pace of three. All five runs are stored as won but only
// three are counted, and the save is not refused, whereas coins past the pace would refuse theirs.
TEST_F(Economy, WinsCountAtThePaceOfLevelCredits) {
    Json list = Json::array();
    for (int i = 0; i < 5; ++i) {
        list.push_back(start("001-0001 #1"));
        list.push_back(win("001-0001 #1"));
    }
    EXPECT_EQ(errorOf(save(list)), "");
    // Three at once; the other two are stored as played, and counted as nothing.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM level_runs WHERE counted = 1"), 3);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM level_runs WHERE state = 1"), 5);
    // The coins of a won run have their own bucket.
    EXPECT_EQ(errorOf(save({coins("001-0001 #1", 10)})), "");
}

// The id is what follows the #; an id without one is returned unchanged.
TEST(EconomyLevelId, ComesFromTheTrackingId) {
    EXPECT_EQ(devserver::Economy::levelId("001-0003 #17"), "17");
    EXPECT_EQ(devserver::Economy::levelId("17"), "17");
}

} // namespace
