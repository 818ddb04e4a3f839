// "/load/friends": the scores at a dotted path of the saved data of the friends that the graph lists
// for the member's linked social id and that are linked members themselves; only the paths the settings
// name as scores are read.
#include "devserver/support/ServerHarness.h"
#include "devserver/support/SocialLink.h"
#include "devserver/support/TestSigner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using devserver_test::errorOf;
using devserver_test::Json;
using devserver_test::linkSocial;
using devserver_test::MemberClient;
using devserver_test::ServerHarness;
using devserver_test::TestSigner;

class FriendScores : public testing::Test {
protected:
    // A new member linked to the social id (none: unlinked) with that saved data.
    MemberClient& member(const std::string& socialId, const Json& data) {
        members.push_back(std::make_unique<MemberClient>(server.rest()));
        MemberClient& m = *members.back();
        if (!socialId.empty()) {
            EXPECT_TRUE(linkSocial(m, signer, socialId));
        }
        EXPECT_FALSE(m.save(data, Json::array()).contains("error"));
        return m;
    }
    void graphUser(const std::string& id, const std::vector<std::string>& friends) {
        const auto [status, body] =
            server.rest().post("/_test/graph/user", Json{{"id", id}, {"token", "t-" + id}, {"friends", friends}}.dump(),
                               "application/json");
        ASSERT_EQ(status, 200) << body;
    }
    static Json scores(MemberClient& m, const std::string& prefix) {
        return m.request("POST", "/load/friends", {{"prefix", prefix}});
    }

    ServerHarness server{[](devserver::Settings& s) { s.friendScorePaths = {"levels.score", "lives", "levels"}; }};
    TestSigner signer{ServerHarness::fixture("test_verif_private.pem")};
    std::vector<std::unique_ptr<MemberClient>> members;
};

TEST_F(FriendScores, LinkedFriendsWithANumberAtThePathAreAnswered) {
    MemberClient& player = member("fb-p", {{"levels", {{"score", 300}}}});
    member("fb-a", {{"levels", {{"score", 500}}}});
    member("fb-b", {{"levels", {{"score", 12.5}}}});
    member("fb-c", {{"levels", {{"score", "high"}}}});
    member("fb-d", {{"lives", 5}});
    // A linked member the graph does not list as a friend.
    member("fb-e", {{"levels", {{"score", 900}}}});
    // fb-x is nobody's identity here.
    graphUser("fb-p", {"fb-a", "fb-x", "fb-b", "fb-c", "fb-d"});

    EXPECT_EQ(scores(player, "levels.score")["data"], (Json{{"fb-a", 500}, {"fb-b", 12.5}}));
    // Another field; the path must end at a number.
    EXPECT_EQ(scores(player, "lives")["data"], (Json{{"fb-d", 5}}));
    EXPECT_EQ(scores(player, "levels")["data"], Json::object());
    // The same over JSON.
    const Json plain = server.rest().call("POST", "/load/friends",
                                          {{"sid", player.sid()}, {"qid", "900"}, {"prefix", "levels.score"}}, false);
    EXPECT_EQ(plain["data"], (Json{{"fb-a", 500}, {"fb-b", 12.5}}));
}

TEST_F(FriendScores, NobodyWithoutALinkedIdOrAGraphUser) {
    member("fb-a", {{"levels", {{"score", 500}}}});
    MemberClient& unlinked = member("", {{"levels", {{"score", 1}}}});
    EXPECT_EQ(scores(unlinked, "levels.score")["data"], Json::object());
    // Linked, but the graph does not know the id.
    MemberClient& unknown = member("fb-q", Json::object());
    EXPECT_EQ(scores(unknown, "levels.score")["data"], Json::object());
}

TEST_F(FriendScores, AnEmptyPathOrStepIsRefused) {
    MemberClient& player = member("fb-p", Json::object());
    graphUser("fb-p", {});
    for (const char* prefix : {"", ".", "levels.", ".score", "levels..score"}) {
        SCOPED_TRACE(prefix);
        const Json reply = scores(player, prefix);
        EXPECT_EQ(errorOf(reply), "request.invalidData");
        EXPECT_EQ(reply["error"]["params"]["field"], "prefix");
    }
    const Json none = player.request("POST", "/load/friends");
    EXPECT_EQ(errorOf(none), "request.invalidData");
}

TEST_F(FriendScores, NoOtherPathOfAFriendsDataIsRead) {
    MemberClient& player = member("fb-p", Json::object());
    member("fb-a", {{"levels", {{"score", 500}, {"played", 12}}}, {"lives", {{"date", 1700000000000}}}});
    graphUser("fb-p", {"fb-a"});
    for (const char* prefix : {"levels.played", "lives.date", "levels.score.more", "boosters"}) {
        SCOPED_TRACE(prefix);
        const Json reply = scores(player, prefix);
        EXPECT_EQ(errorOf(reply), "request.invalidData");
        EXPECT_EQ(reply["error"]["params"]["field"], "prefix");
    }
    EXPECT_EQ(scores(player, "levels.score")["data"], (Json{{"fb-a", 500}}));
}

} // namespace
