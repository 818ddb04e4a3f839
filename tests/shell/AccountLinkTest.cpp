#include "orvane/minigames/MiniGameAuthentificator.h"

#include "common/SourceRoot.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameAuthentificatorGameCenter.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPIAndroid.h"
#include "runtime/store/AppStorage.h"
#include "shell/support/ServerShellTest.h"
#include "testing/orvane/multiplatform/LinkTokenSigner.h"
#include "testing/orvane/multiplatform/gamecenter/ScriptedGameCenterAPI.h"
#include "testing/runtime/native/ScriptedSocialLogin.h"

#include <httplib.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

using orvane::LinkTokenSigner;
using orvane::ScriptedGameCenterAPI;
using orvane::Value;
using testing_support::describe;
using Kind = rt::SocialLogin::SessionEvent::Kind;

namespace {

class AccountLinkTest : public shell_testing::ServerShellTest {
protected:
    AccountLinkTest() {
        orvane::MiniGame::boot = [this] {
            ++boots;
            game = makeLinkGame();
        };
    }

    // A game on the stand-in with the social network over the scripted login and the stand-in's graph,
    // and the scripted game service.
    std::shared_ptr<shell_testing::TestGame> makeLinkGame() {
        auto facade = makeFacade();
        auto facebook = std::make_shared<orvane::FacebookAPIAndroid>("app1", "Test Game", true, "/v3.2", social,
                                                                     rt::AppStorage(data.path() / "social"));
        facebook->setGraphUrl("http://127.0.0.1:" + std::to_string(standIn->port()) + "/graph");
        facade->setFacebook(facebook);
        facade->setGamecenter(gamecenter);
        auto made = orvane::MiniGame::create<shell_testing::TestGame>(sprite, facade);
        made->server = std::make_shared<orvane::MiniGameServer>(made.get());
        made->server->initHttpServer(restUrl());
        return made;
    }
    std::shared_ptr<shell_testing::TestGame> loggedInGame() {
        auto made = makeLinkGame();
        login(*made);
        return made;
    }
    static std::string memberIdOf(shell_testing::TestGame& g) { return g.member->me()->memberId.value_or(""); }

    // The next social login opens a session of this user whose token is the given proof (a fresh one
    // when none), known to the graph.
    std::string nextSocialLogin(const std::string& id, std::optional<std::string> proof = std::nullopt) {
        const std::string token = proof ? *proof : signer.token("facebook", id);
        httplib::Client client("127.0.0.1", standIn->port());
        const Json user = {{"id", id}, {"name", "User " + id}, {"token", token}};
        const auto res = client.Post("/_test/graph/user", user.dump(), "application/json");
        if (!res || res->status != 200)
            throw std::runtime_error("graph user refused");
        rt::SocialLogin::AccessToken session{
            token, double(LinkTokenSigner::nowMs()) + 3600000, id, {"public_profile", "email", "user_friends"}};
        social->scriptLogin({{{Kind::Opened, {}, {}}}, session});
        return token;
    }
    // Turns the loop while real time passes, for what must not happen.
    void idle(int ms) {
        for (int i = 0; i < ms; ++i) {
            loop.advance(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // The next game runs where the social network has no session open yet.
    void anotherDevice() { social->setSession(std::nullopt); }
    Json identities(const std::string& memberId) { return record(memberId)["identities"]; }
    static Json identity(const std::string& service, const std::string& login) {
        return Json::array({{{"service", service}, {"login", login}}});
    }
    const std::shared_ptr<orvane::FacebookAPI>& facebookOf(shell_testing::TestGame& g) {
        return g.external()->facebook();
    }

    LinkTokenSigner signer{fixture("test_verif_private.pem")};
    std::shared_ptr<rt::ScriptedSocialLogin> social = std::make_shared<rt::ScriptedSocialLogin>();
    std::shared_ptr<ScriptedGameCenterAPI> gamecenter = std::make_shared<ScriptedGameCenterAPI>(
        ScriptedGameCenterAPI::Options{true, "playstore", "playstoreId", signer});
};

TEST_F(AccountLinkTest, TheSocialNetworkLinksAFreeIdentityWithItsProof) {
    game = loggedInGame();
    const std::string memberId = memberIdOf(*game);
    const std::string token = nextSocialLogin("fb-1");
    auto linked = settle(game->server->authentificator->linkFacebook(true));
    ASSERT_TRUE(linked->value) << describe(*linked->reason);

    EXPECT_EQ(identities(memberId), identity("facebook", "fb-1"));
    EXPECT_EQ(game->member->me()->facebookId, "fb-1");
    const Json sent = requestsTo("/linkService").at(0)["fields"];
    EXPECT_EQ(sent["service"], "facebook");
    EXPECT_EQ(sent["login"], "fb-1");
    EXPECT_EQ(sent["override"], "false");
    EXPECT_EQ(sent["verif"], "***");
    EXPECT_FALSE(logHolds(token.substr(0, 40)));
}

TEST_F(AccountLinkTest, AForgedProofLinksNothingAndLogsOutOfTheSocialNetwork) {
    game = loggedInGame();
    const std::string memberId = memberIdOf(*game);
    std::string forged = signer.token("facebook", "fb-1");
    forged[forged.size() - 6] = forged[forged.size() - 6] == 'A' ? 'B' : 'A';
    nextSocialLogin("fb-1", forged);
    auto linked = settle(game->server->authentificator->linkFacebook(true));
    ASSERT_TRUE(linked->reason);
    EXPECT_EQ(linked->reason->message(), "link.invalidVerif");
    EXPECT_FALSE(facebookOf(*game)->isSessionValid());
    EXPECT_EQ(social->count("closeSession"), 1u);
    EXPECT_EQ(identities(memberId), Json::array());
    EXPECT_FALSE(game->member->me()->facebookId);
}

TEST_F(AccountLinkTest, AnIdentityOfAnotherAccountAsksWhichProgressToKeep) {
    struct Row {
        const char* choice;
        const char* login;
    };
    for (const Row row : {Row{"overwrite", "fb-keep"}, Row{"", "fb-close"}}) {
        SCOPED_TRACE(row.login);
        anotherDevice();
        auto owner = loggedInGame();
        nextSocialLogin(row.login);
        ASSERT_TRUE(settle(owner->server->authentificator->linkFacebook(true))->value);

        anotherDevice();
        game = loggedInGame();
        game->recordingUi->linkChoice = row.choice;
        nextSocialLogin(row.login);
        auto linked = settle(game->server->authentificator->linkFacebook(true));
        ASSERT_FALSE(game->recordingUi->calls.empty()) << (linked->reason ? describe(*linked->reason) : "linked");
        EXPECT_EQ(game->recordingUi->calls.back(), std::string(*row.choice ? "hideAllDialogs" : "link: facebook"));
        // The dialog names both accounts, never the other account's login code.
        const auto& dialog = game->recordingUi->lastLink;
        EXPECT_EQ(dialog.service, "facebook");
        EXPECT_EQ(dialog.remote, (Value{{"name", owner->member->me()->pseudo}, {"value", 0}}));
        EXPECT_EQ(dialog.local, (Value{{"name", game->member->me()->pseudo}, {"value", 0}}));
        ASSERT_TRUE(dialog.displayFn);
        EXPECT_EQ(dialog.displayFn(Value{{"name", "Ann"}, {"value", 1234}}), "Ann\n1,234pts");
        const Json sent = requestsTo("/linkService");
        if (*row.choice) {
            ASSERT_TRUE(linked->value) << describe(*linked->reason);
            EXPECT_EQ(sent.back()["fields"]["override"], "true");
            EXPECT_EQ(identities(memberIdOf(*game)), identity("facebook", row.login));
            EXPECT_EQ(identities(memberIdOf(*owner)), Json::array());
            EXPECT_EQ(game->member->me()->facebookId, row.login);
        } else {
            ASSERT_TRUE(linked->reason);
            EXPECT_EQ(linked->reason->message(), "cancelled");
            EXPECT_FALSE(facebookOf(*game)->isSessionValid());
            EXPECT_EQ(identities(memberIdOf(*owner)), identity("facebook", row.login));
            EXPECT_EQ(identities(memberIdOf(*game)), Json::array());
        }
        EXPECT_EQ(boots, 0);
    }
}

TEST_F(AccountLinkTest, LoadingTheOtherAccountSwitchesToItWithOneReboot) {
    auto owner = loggedInGame();
    const std::string ownerId = memberIdOf(*owner);
    nextSocialLogin("fb-1");
    ASSERT_TRUE(settle(owner->server->authentificator->linkFacebook(true))->value);

    anotherDevice();
    auto guest = makeLinkGame();
    guest->config["sharedVersion"] = 1;
    ASSERT_TRUE(settle(guest->member->initShared())->value);
    login(*guest);
    game = guest;
    guest->recordingUi->linkChoice = "load";
    nextSocialLogin("fb-1");
    auto linking = testing_support::watch(guest->server->authentificator->linkFacebook(true));
    ASSERT_TRUE(runUntil([&] { return boots == 1 && requestsTo("/linkService/reboot").size() == 1; }));
    idle(300);
    EXPECT_EQ(boots, 1);
    EXPECT_FALSE(linking->settled()) << "the switch never settles";
    EXPECT_EQ(guest->member->me()->memberId, ownerId);
    ASSERT_TRUE(guest->member->me()->c);
    // The switch is in the local copy before the reboot reads it.
    const auto copy = rt::AppStorage(data.path()).read("shared/game_1.json");
    ASSERT_TRUE(copy);
    EXPECT_EQ(Json::parse(*copy)["member"]["memberId"], ownerId);

    // The code handed over logs in to the owning account.
    game->member->me()->c = guest->member->me()->c;
    login(*game);
    EXPECT_EQ(memberIdOf(*game), ownerId);
}

TEST_F(AccountLinkTest, TheGameServicePlayerLinksWithItsProof) {
    game = makeLinkGame();
    ASSERT_TRUE(std::dynamic_pointer_cast<orvane::MiniGameAuthentificatorGameCenter>(game->server->authentificator));
    gamecenter->setPlayer("player-7", "Seven");
    login(*game);
    auto linked = settle(game->server->authentificator->linkGamecenter(true));
    ASSERT_TRUE(linked->value) << describe(*linked->reason);
    EXPECT_EQ(gamecenter->count("login force"), 1u);
    EXPECT_EQ(game->member->me()->playstoreId, "player-7");
    EXPECT_EQ(identities(memberIdOf(*game)), identity("playstore", "player-7"));
    EXPECT_EQ(requestsTo("/linkService").at(0)["fields"]["verif"], "***");

    // A refused sign-in signs out and links nothing.
    gamecenter->scriptSignIn({false, "gamecenter.rejected"});
    auto refused = settle(game->server->authentificator->linkGamecenter(true));
    ASSERT_TRUE(refused->reason);
    EXPECT_EQ(refused->reason->message(), "gamecenter.rejected");
    EXPECT_EQ(gamecenter->calls().back(), "logout");
    EXPECT_EQ(requestsTo("/linkService").size(), 1u);
}

TEST_F(AccountLinkTest, ASignedInPlayerTheMemberDoesNotHoldIsLinkedWhenTheBootEnds) {
    gamecenter->setPlayer("player-2", "Two");
    game = makeLinkGame();
    auto& handler = dynamic_cast<orvane::MiniGameAuthentificatorGameCenter&>(*game->server->authentificator);
    handler.init();
    login(*game);
    ASSERT_TRUE(handler.player);
    const Json connect = requestsTo("/connect").at(0)["fields"];
    EXPECT_EQ(connect["playstoreId"], "player-2");
    EXPECT_EQ(connect["pseudo"], "Two");

    ASSERT_TRUE(settle(handler.onReady())->value);
    EXPECT_TRUE(logHolds("onReady: conflict"));
    EXPECT_EQ(game->member->me()->playstoreId, "player-2");
    EXPECT_EQ(identities(memberIdOf(*game)), identity("playstore", "player-2"));
    ASSERT_TRUE(settle(handler.onReady())->value);
    EXPECT_EQ(requestsTo("/linkService").size(), 1u) << "nothing to link the second time";

    // The player's id is no login: a new device that sends it gets an account of its own.
    auto other = makeLinkGame();
    dynamic_cast<orvane::MiniGameAuthentificatorGameCenter&>(*other->server->authentificator).init();
    login(*other);
    EXPECT_EQ(requestsTo("/connect").back()["fields"]["playstoreId"], "player-2");
    EXPECT_NE(memberIdOf(*other), memberIdOf(*game));
}

TEST_F(AccountLinkTest, UnlinkingAsksTwiceAndOnlyTheSecondAnswerReachesTheServer) {
    game = loggedInGame();
    game->lang.changeFromText("en", [] {
        std::ifstream in(testsupport::sourceRoot() / "content" / "lang" / "en.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    const std::string memberId = memberIdOf(*game);
    ASSERT_TRUE(settle(game->server->authentificator->linkGamecenter(true))->value);
    auto& ui = *game->recordingUi;
    struct Row {
        const char* name;
        std::deque<bool> answers;
        const char* outcome;
        bool sent;
    };
    const Row rows[] = {
        {"declining both", {false, false}, "cancelled", false},
        {"accepting the first", {true}, "", false},
        {"declining, then accepting the warning", {false, true}, "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ui.calls.clear();
        ui.answers = row.answers;
        const std::size_t logouts = gamecenter->count("logout");
        auto unlinked = settle(game->server->authentificator->unlinkGamecenter());
        if (*row.outcome) {
            ASSERT_TRUE(unlinked->reason);
            EXPECT_EQ(unlinked->reason->message(), row.outcome);
        } else {
            ASSERT_TRUE(unlinked->value) << describe(*unlinked->reason);
            EXPECT_EQ(gamecenter->count("logout"), logouts + 1);
            EXPECT_FALSE(game->member->me()->playstoreId);
        }
        ASSERT_GE(ui.calls.size(), 2u);
        EXPECT_EQ(ui.calls[0], "hideAllDialogs");
        EXPECT_EQ(ui.calls[1],
                  "confirm: " + game->lang.t("lib.gamecenter.unlink.confirm", {{"service", "the game service"}}) +
                      "|Unlink account");
        EXPECT_EQ(requestsTo("/unlinkService").size(), row.sent ? 1u : 0u);
        EXPECT_EQ(identities(memberId), row.sent ? Json::array() : identity("playstore", "player-1"));
    }
    EXPECT_EQ(requestsTo("/unlinkService").at(0)["fields"]["service"], "playstore");

    // The social network the same way: signed out, its id and the friends gone.
    nextSocialLogin("fb-1");
    ASSERT_TRUE(settle(game->server->authentificator->linkFacebook(true))->value);
    game->member->me()->facebookFriends.resize(1);
    ui.answers = {false, true};
    ASSERT_TRUE(settle(game->server->authentificator->unlinkFacebook())->value);
    EXPECT_EQ(requestsTo("/unlinkService").at(1)["fields"]["service"], "facebook");
    EXPECT_FALSE(game->member->me()->facebookId);
    EXPECT_TRUE(game->member->me()->facebookFriends.empty());
    EXPECT_FALSE(game->external()->facebook()->isSessionValid());
    EXPECT_EQ(identities(memberId), Json::array());
}

TEST_F(AccountLinkTest, UnlinkingTheDeviceAsksNothing) {
    game = loggedInGame();
    auto unlinked = settle(game->server->authentificator->unlinkDevice());
    ASSERT_TRUE(unlinked->value) << describe(*unlinked->reason);
    const Json sent = requestsTo("/unlinkService").at(0)["fields"];
    EXPECT_EQ(sent["service"], "device");
    EXPECT_EQ(sent["deviceId"], requestsTo("/connect").at(0)["fields"]["deviceId"]);
    EXPECT_FALSE(sent["deviceId"].get<std::string>().empty());
    for (const std::string& call : game->recordingUi->calls)
        EXPECT_EQ(call.rfind("confirm:", 0), std::string::npos) << call;
}

} // namespace
