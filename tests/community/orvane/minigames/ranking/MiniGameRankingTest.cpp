// The friends ranking against the stand-in: the friends' scores of a field from one "/load/friends"
// shared by concurrent queries and kept ten minutes, the player's own place and the friend just
// overtaken, the player never ranked twice, the scores remembered between runs, and failed loads.
#include "orvane/minigames/ranking/MiniGameRanking.h"

#include "community/support/CommunityServerTest.h"
#include "devserver/Database.h"
#include "devserver/Members.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/utils/LocalData.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

using community_testing::Player;
using orvane::FacebookFriend;
using orvane::FacebookRanking;
using orvane::MiniGameRanking;
using orvane::Value;

constexpr const char* FIELD = "levels.score";

class Ranking : public community_testing::CommunityServerTest {
protected:
    Ranking() : player(newPlayer()) {
        ranking = std::make_shared<MiniGameRanking>(player.game.get());
        player.game->ranking = ranking;
    }
    ~Ranking() override { ranking->dispose(); }

    // The player as "fb-p" on both sides, its friends in the member record as the social network
    // gave them, and the graph's friend list of "fb-p".
    void linkPlayer(const std::vector<std::string>& graphFriends) {
        auto& me = *player.game->member->me();
        me.facebookId = "fb-p";
        me.facebookFriends = {FacebookFriend(Value{{"uid", "fb-a"}, {"name", "Ann Lee"}, {"is_app_user", true}}),
                              FacebookFriend(Value{{"uid", "fb-b"}, {"name", "Bob"}, {"is_app_user", true}})};
        withMembers(
            [&](devserver::Members& members) { members.link(std::stoll(player.memberId()), "facebook", "fb-p"); });
        Json friends = Json::array();
        for (const std::string& id : graphFriends)
            friends.push_back(id);
        httplib::Client client("127.0.0.1", standIn->port());
        const auto res =
            client.Post("/_test/graph/user", Json{{"id", "fb-p"}, {"token", "t-p"}, {"friends", friends}}.dump(),
                        "application/json");
        ASSERT_TRUE(res && res->status == 200);
    }
    // A member linked to the social id, its saved data holding the score at the field (none: null).
    std::int64_t friendMember(const std::string& fbId, const Json& score) {
        std::int64_t id = 0;
        withMembers([&](devserver::Members& members) {
            id = members.create("en", "");
            members.link(id, "facebook", fbId);
        });
        setScore(id, score);
        return id;
    }
    void setScore(std::int64_t member, const Json& score) {
        withMembers([&](devserver::Members& members) {
            members.setData(member, score.is_null() ? Json::object() : Json{{"levels", {{"score", score}}}});
        });
    }
    void setScore(const std::string& memberId, const Json& score) { setScore(std::stoll(memberId), score); }
    template <class F> void withMembers(F change) {
        devserver::Database db(standIn->settings().dbPath);
        db.transaction([&] {
            devserver::Members members(db);
            change(members);
            return 0;
        });
    }
    // The usual friends: A 500, B 100.
    void twoFriends() {
        linkPlayer({"fb-a", "fb-b"});
        memberA = friendMember("fb-a", 500);
        memberB = friendMember("fb-b", 100);
    }

    FacebookRanking query(std::optional<double> myScore = std::nullopt, double maxAge = MiniGameRanking::UPDATE_DELAY) {
        auto outcome = run(ranking->getRanking(FIELD, myScore, maxAge));
        EXPECT_TRUE(outcome->value) << (outcome->reason ? outcome->reason->message() : "unsettled");
        return outcome->value.value_or(FacebookRanking());
    }
    // The player's row carries its own social id.
    static std::string order(const FacebookRanking& r) {
        std::string out;
        for (const auto& item : r.ranking)
            out += (out.empty() ? "" : " ") + item->friend_.id + "@" + std::to_string(item->position);
        return out;
    }
    std::size_t loads() { return requestsTo("/load/friends").size(); }

    Player& player;
    std::shared_ptr<MiniGameRanking> ranking;
    std::int64_t memberA = 0;
    std::int64_t memberB = 0;
};

TEST_F(Ranking, WithoutASocialIdNothingIsAskedAndThePlayerStandsAlone) {
    const FacebookRanking none = query();
    EXPECT_TRUE(none.ranking.empty());
    EXPECT_FALSE(none.me);
    const FacebookRanking alone = query(42);
    ASSERT_EQ(alone.ranking.size(), 1u);
    ASSERT_TRUE(alone.me);
    EXPECT_EQ(alone.ranking[0], alone.me);
    EXPECT_EQ(alone.me->friend_.id, "me");
    EXPECT_EQ(alone.me->position, 1u);
    EXPECT_EQ(alone.me->score, 42);
    EXPECT_FALSE(alone.friendBeaten);
    EXPECT_EQ(loads(), 0u);
}

TEST_F(Ranking, ConcurrentQueriesShareOneLoadWhichIsKeptTenMinutes) {
    twoFriends();
    auto first = ranking->getRanking(FIELD);
    auto second = ranking->getRanking(FIELD, 300);
    const auto a = run(first);
    const auto b = run(second);
    ASSERT_TRUE(a->value && b->value);
    EXPECT_EQ(loads(), 1u);
    EXPECT_EQ(requestsTo("/load/friends")[0]["fields"]["prefix"], FIELD);
    // One list: the same friends' items in both answers.
    EXPECT_EQ(a->value->ranking[0], b->value->ranking[0]);
    EXPECT_EQ(order(*b->value), "fb-a@1 fb-p@2 fb-b@3");

    loop.advance(9 * 60000);
    query();
    EXPECT_EQ(loads(), 1u);
    query(std::nullopt, 0);
    EXPECT_EQ(loads(), 2u);
    // Forced loads asked together still share one.
    auto third = ranking->getRanking(FIELD, std::nullopt, 0);
    auto fourth = ranking->getRanking(FIELD, std::nullopt, 0);
    run(third);
    run(fourth);
    EXPECT_EQ(loads(), 3u);
    loop.advance(9 * 60000);
    query();
    EXPECT_EQ(loads(), 3u);
    loop.advance(60000);
    query();
    EXPECT_EQ(loads(), 4u);
}

TEST_F(Ranking, OvertakingAFriendNamesItOnce) {
    twoFriends();
    // A first place counts from unranked: the friend right below is overtaken.
    const FacebookRanking first = query(300);
    EXPECT_EQ(order(first), "fb-a@1 fb-p@2 fb-b@3");
    ASSERT_TRUE(first.friendBeaten);
    EXPECT_EQ(first.friendBeaten->friend_.id, "fb-b");

    const FacebookRanking second = query(600);
    EXPECT_EQ(order(second), "fb-p@1 fb-a@2 fb-b@3");
    EXPECT_EQ(second.me, first.me);
    ASSERT_TRUE(second.friendBeaten);
    EXPECT_EQ(second.friendBeaten->friend_.id, "fb-a");
    EXPECT_EQ(second.friendBeaten->score, 500);

    const FacebookRanking third = query(600);
    EXPECT_EQ(order(third), "fb-p@1 fb-a@2 fb-b@3");
    EXPECT_FALSE(third.friendBeaten);

    // Falling back and coming level keeps the order they had; last place overtakes nobody.
    EXPECT_EQ(order(query(500)), "fb-p@1 fb-a@2 fb-b@3");
    const FacebookRanking last = query(50);
    EXPECT_EQ(order(last), "fb-a@1 fb-b@2 fb-p@3");
    EXPECT_FALSE(last.friendBeaten);
}

TEST_F(Ranking, ThePlayerIsListedOnceWhateverTheServerAnswers) {
    // The graph lists the player among its own friends, and a linked member "fb-c" the member
    // record does not know.
    twoFriends();
    linkPlayer({"fb-a", "fb-p", "fb-b", "fb-c"});
    setScore(player.memberId(), 999);
    friendMember("fb-c", 700);
    // A friend without a number at the field is left out by the server.
    withMembers([&](devserver::Members& members) { members.setData(memberB, Json{{"levels", {{"score", "x"}}}}); });

    EXPECT_EQ(order(query()), "fb-a@1");
    setScore(memberB, 100);
    const FacebookRanking ranked = query(300, 0);
    EXPECT_EQ(order(ranked), "fb-a@1 fb-p@2 fb-b@3");
    // Loaded again: the player's item is the one from before, with its score, and only it.
    const FacebookRanking again = query(std::nullopt, 0);
    EXPECT_EQ(order(again), "fb-a@1 fb-p@2 fb-b@3");
    EXPECT_EQ(again.ranking[1], ranked.me);
    EXPECT_EQ(again.ranking[1]->score, 300);
    EXPECT_FALSE(again.me);
    const FacebookRanking mine = query(800);
    EXPECT_EQ(order(mine), "fb-p@1 fb-a@2 fb-b@3");
    EXPECT_EQ(mine.me, ranked.me);
    EXPECT_EQ(loads(), 3u);
}

TEST_F(Ranking, ChangesAreToldOnceAndRememberedBetweenRuns) {
    twoFriends();
    auto check = [&](MiniGameRanking& r) {
        auto outcome = run(r.checkChanges(FIELD));
        return outcome->value    ? std::string(*outcome->value ? "true" : "resolved false")
               : outcome->reason ? outcome->reason->message()
                                 : "unsettled";
    };
    EXPECT_EQ(check(*ranking), "true");
    EXPECT_EQ(check(*ranking), "false");
    setScore(memberB, 120);
    EXPECT_EQ(check(*ranking), "true");
    loop.advance(100);
    EXPECT_EQ(orvane::LocalData(MiniGameRanking::RECORD).data()[FIELD], Value::parse("[500.0, 120.0]"));

    // A controller built later reads what was seen.
    MiniGameRanking later(player.game.get());
    EXPECT_EQ(check(later), "false");
    later.dispose();
    EXPECT_EQ(loads(), 4u);
}

TEST_F(Ranking, AFailedLoadRejectsAndKeepsTheOlderList) {
    twoFriends();
    const FacebookRanking loaded = query();
    struct Case {
        const char* name;
        Fields fault;
    };
    const Case cases[] = {
        {"an error", {{"path", "/load/friends"}, {"mode", "error"}, {"code", "db.failed"}}},
        {"not an object", {{"path", "/load/friends"}, {"mode", "reply"}, {"envelope", R"({"data": [1, 2]})"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fail(c.fault);
        auto forced = run(ranking->getRanking(FIELD, 300, 0));
        ASSERT_TRUE(forced->reason);
        EXPECT_EQ(forced->reason->message(), MiniGameRanking::LOAD_ERROR);
        const std::size_t before = loads();
        const FacebookRanking kept = query();
        EXPECT_EQ(order(kept), "fb-a@1 fb-b@2");
        EXPECT_EQ(kept.ranking[0], loaded.ranking[0]);
        EXPECT_EQ(loads(), before);
    }
    fail({{"path", "/load/friends"}, {"mode", "error"}, {"code", "db.failed"}});
    auto checked = run(ranking->checkChanges(FIELD));
    ASSERT_TRUE(checked->reason);
    EXPECT_EQ(checked->reason->message(), MiniGameRanking::LOAD_ERROR);
}

} // namespace
