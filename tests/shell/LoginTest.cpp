/*
 * Follows a login from the fields of the /connect request to the member it leaves behind. Each
 * test prepares the game's config, options or stored code, connects to the development server, and
 * then reads the server's request log and the member's state. A login ends in one of two ways: the
 * reply settles and the session goes along with later requests, or the account changes or is
 * refused, the game reboots and the reply stays unsettled. That is why tests of the second kind
 * wait for the reboot and not for the reply.
 */
#include "orvane/minigames/MiniGameAuthentificator.h"

#include "orvane/communication/Http.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/utils/LocalData.h"
#include "shell/support/ServerShellTest.h"

using orvane::Value;
using testing_support::describe;
using testing_support::watch;

namespace {

class LoginTest : public shell_testing::ServerShellTest {
protected:
    // A member made by a first login, remembered by its id and code.
    struct Account {
        std::string memberId, c;
    };
    // The game used here goes away on return, and just the id and code are kept. The account lives
    // on at the server, so another game can log in to it with that code.
    Account newAccount() {
        auto other = makeServerGame();
        login(*other);
        return {*other->member->me()->memberId, *other->member->me()->c};
    }
};

TEST_F(LoginTest, TheLoginCarriesTheDeviceAndLaterRequestsItsSession) {
    game = makeServerGame();
    game->config["query"] = {{"ref", "r"}, {"subid", "7"}};
    game->member->me()->language = "en";
    login(*game);
    const Json connect = requestsTo("/connect");
    ASSERT_EQ(connect.size(), 1u);
    const Json fields = connect[0]["fields"];
    EXPECT_EQ(fields["method"], "POST");
    EXPECT_EQ(fields["version"], "1.2");
    EXPECT_EQ(fields["device"], device->type());
    EXPECT_EQ(fields["deviceSubType"], device->subType());
    EXPECT_EQ(fields["lang"], "en");
    EXPECT_EQ(fields["source"], "r_7");
    EXPECT_EQ(fields["firstConnection"], "true");
    EXPECT_TRUE(fields.contains("deviceId"));
    EXPECT_FALSE(fields.contains("qid"));
    EXPECT_FALSE(fields.contains("pid"));
    // A new member has neither a code nor a session, so the first login must leave both fields out
    // instead of sending them empty.
    EXPECT_FALSE(fields.contains("c"));
    EXPECT_FALSE(fields.contains("sid"));

    const auto& me = *game->member->me();
    ASSERT_TRUE(me.sid && me.c && me.memberId);
    EXPECT_EQ(record(*me.memberId)["source"], "r_7");
    // The session is put into the default parameters, which is how /load below carries a sid that
    // its caller did not pass. The request log shows "***" for it: the field was sent, but its
    // value is masked.
    EXPECT_EQ(game->server->http->defaultParams["sid"], *me.sid);
    auto loaded = settle(game->server->post("/load"));
    ASSERT_TRUE(loaded->value) << describe(*loaded->reason);
    EXPECT_EQ(requestsTo("/load")[0]["fields"].value("sid", ""), "***");

    // A later login sends the code and the session, and no first-connection flag.
    auto again = settle(game->server->reconnection());
    ASSERT_TRUE(again->value);
    const Json second = requestsTo("/connect")[1]["fields"];
    EXPECT_FALSE(second.contains("firstConnection"));
    EXPECT_EQ(second.value("c", ""), "***");
    EXPECT_EQ(second.value("memberId", ""), *me.memberId);
    EXPECT_EQ(second.value("sid", ""), "***");
}

TEST_F(LoginTest, TheSourceFollowsTheQueryThenTheDeepLink) {
    struct Row {
        const char* name;
        Value query;
        Value deepLink;
        std::string prefix;
        std::optional<std::string> source;
    };
    // The rows give the order of precedence: a deep link beats the query, gameref beats ref, and
    // ref beats s. A subid is joined with "_", so ref "r" and subid "7" give "r_7". Values of the
    // two places are not mixed: a deep link with s "push" gives "push" even though the query has a
    // subid.
    const Row rows[] = {
        {"nothing", Value::object(), Value::object(), "", std::nullopt},
        {"s", {{"s", "mail"}}, Value::object(), "", "mail"},
        {"ref and subid", {{"s", "mail"}, {"ref", "r"}, {"subid", "7"}}, Value::object(), "", "r_7"},
        {"prefix", {{"ref", "r"}}, Value::object(), "fb_", "fb_r"},
        {"gameref beats ref", {{"ref", "r"}, {"gameref", "g"}}, Value::object(), "", "g"},
        {"deep link s", {{"ref", "r"}, {"subid", "7"}}, {{"s", "push"}}, "", "push"},
        {"deep link ref", {{"ref", "r"}}, {{"s", "push"}, {"ref", "d"}, {"subid", "2"}}, "", "d_2"},
    };
    game = makeServerGame();
    for (const Row& row : rows) {
        game->config["query"] = row.query;
        game->options.trackingSourcePrefix = row.prefix;
        device->setDeepLink(Value{{"path", ""}, {"scheme", ""}, {"params", row.deepLink}});
        EXPECT_EQ(game->server->authentificator->getSource(), row.source) << row.name;
    }
    // In the social network's canvas a plain ref is dropped; a configured source stands.
    device->setDeepLink(Value::object());
    game->config["query"] = {{"ref", "r"}};
    game->config["source"] = "config";
    game->options.loginInFacebook = true;
    EXPECT_EQ(game->server->authentificator->getSource(), "config");
}

TEST_F(LoginTest, ABadLoginResetsTheMemberAndRebootsOnce) {
    game = makeServerGame();
    // A code the server does not know. The login neither succeeds nor fails for its caller: the
    // member is reset, the game reboots once, and the code is not sent a second time.
    game->member->me()->c = "not-a-code";
    auto old = game;
    auto reply = watch(game->server->connection());
    ASSERT_TRUE(runUntil([&] { return boots > 0; }));
    loop.advance(100);
    EXPECT_EQ(boots, 1);
    EXPECT_FALSE(reply->settled());
    EXPECT_TRUE(logHolds("reset"));
    EXPECT_EQ(requestsTo("/connect").size(), 1u);
}

TEST_F(LoginTest, AChangeOfAccountStoresTheNewOneAndReboots) {
    const Account other = newAccount();
    game = makeServerGame();
    game->options.loginC = "from-a-link";
    // The player declines the code from the link, so the switch that follows comes from the
    // server's scripted answer alone. Its params hold the new account as JSON text.
    dialogs->answers.push_back(false);
    fail({{"path", "/connect"},
          {"mode", "error"},
          {"code", "connect.changeAccount"},
          {"params", Json{{"memberId", other.memberId}, {"c", other.c}}.dump()}});
    auto old = game;
    auto reply = watch(old->server->connection());
    ASSERT_TRUE(runUntil([&] { return old->booter->rebooting(); }));
    EXPECT_EQ(old->member->me()->memberId, other.memberId);
    EXPECT_EQ(old->member->me()->c, other.c);
    EXPECT_FALSE(old->options.loginC);
    loop.advance(100);
    EXPECT_EQ(boots, 1);
    EXPECT_FALSE(reply->settled());
}

TEST_F(LoginTest, AStartQueryCodeIsUsedOnlyWhenThePlayerAgrees) {
    const Account mine = newAccount();
    const Account other = newAccount();
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        requests(true);
        dialogs->shown.clear();
        dialogs->answers = {accept};
        game = makeServerGame();
        game->member->me()->memberId = mine.memberId;
        game->member->me()->c = mine.c;
        game->options.loginC = other.c;
        auto old = game;
        auto reply = watch(old->server->connection());
        // Declining lets the login finish as the player's own account, while accepting reboots
        // with the reply left open. Waiting for either one serves both rounds.
        ASSERT_TRUE(runUntil([&] { return reply->settled() || old->booter->rebooting(); }));
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_NE(dialogs->shown[0].find("Switch account"), std::string::npos);
        if (!accept) {
            ASSERT_TRUE(reply->value);
            EXPECT_EQ(old->member->me()->memberId, mine.memberId);
            EXPECT_FALSE(old->options.loginC);
        } else {
            // The other account's login: the current code is kept aside first, then the game switches.
            EXPECT_EQ(old->member->me()->memberId, other.memberId);
            EXPECT_EQ(orvane::LocalData("login_backup").data()["c"], mine.c);
            loop.advance(100);
        }
    }
}

TEST_F(LoginTest, TheTestingCodeAppliesWithoutAskingAndOnlyOnTheFirstLogin) {
    const Account other = newAccount();
    game = makeServerGame();
    // With the testing code equal to the option's code, no dialog is shown. The switch resets the
    // member, and the reset count must stay the same over the second login, or the code would be
    // applied again.
    game->testing.loginC = other.c;
    game->options.loginC = other.c;
    login(*game);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(game->member->me()->memberId, other.memberId);
    const std::size_t resets = logCount("reset");
    EXPECT_GE(resets, 1u);
    auto again = settle(game->server->reconnection());
    ASSERT_TRUE(again->value);
    EXPECT_EQ(logCount("reset"), resets);
    EXPECT_EQ(game->member->me()->memberId, other.memberId);
}

TEST_F(LoginTest, NoSecretReachesTheLog) {
    orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_ALL);
    orvane::Http::DEBUG_LOG_REQUESTS = true;
    orvane::Http::DEBUG_LOG_RESPONSES = true;
    game = makeServerGame();
    game->options.networkAmfEnabled = false;
    game->server->initHttpServer(restUrl());
    login(*game);
    const std::string facebookAuth = "fb-auth-7f3a91";
    const std::string verif = "verif-token-5c2e77";
    // The first secret sits inside JSON text within a field, the second is a field of its own, so
    // masking has to work at both depths.
    const Value actions = Value::array({{{"_a", "/facebook/confirm"}, {"_d", 1}, {"facebookAuth", facebookAuth}}});
    settle(game->server->post("/save", Value{{"actions", actions.dump()}}));
    settle(game->server->post("/linkService", Value{{"service", "facebook"}, {"login", "42"}, {"verif", verif}}));
    // These flags are static and would stay on for later tests. They are cleared before the ASSERT
    // lines, which leave the test early when they fail.
    orvane::Http::DEBUG_LOG_REQUESTS = false;
    orvane::Http::DEBUG_LOG_RESPONSES = false;

    const std::string& traces = orvane::Log::traces();
    // Both requests must be in the log at all; otherwise the search for secrets would succeed on
    // an empty log.
    ASSERT_NE(traces.find("/linkService"), std::string::npos);
    ASSERT_NE(traces.find("facebook/confirm"), std::string::npos);
    const auto& me = *game->member->me();
    for (const std::string& secret : {facebookAuth, verif, *me.sid, *me.c})
        EXPECT_EQ(traces.find(secret), std::string::npos) << secret;
}

} // namespace
