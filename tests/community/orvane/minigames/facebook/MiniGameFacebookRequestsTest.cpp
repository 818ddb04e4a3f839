// Requests and gifts of the social network controller against the stand-in: the player linked to a
// social id of the stand-in's graph, requests put into the graph, the social network's dialogs
// scripted, the wall clock manual; what the graph and the server then hold.
#include "orvane/minigames/facebook/MiniGameFacebook.h"

#include "community/support/CommunityServerTest.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookRequestsDialog.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookShareDialog.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameFacebookFriendsDialogPlain.h"
#include "orvane/minigames/view/VMiniGameFacebookRequestsDialogPlain.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPIAndroid.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/LocalData.h"
#include "orvane/utils/StringUtils.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/store/AppStorage.h"
#include "testing/orvane/multiplatform/LinkTokenSigner.h"
#include "testing/runtime/native/ScriptedNetworkInfo.h"
#include "testing/runtime/native/ScriptedSocialLogin.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

using community_testing::Player;
using orvane::MiniGameFacebook;
using orvane::Value;
using Requests = MiniGameFacebook::Requests;
using Outcome = rt::SocialLogin::Outcome;
using Kind = rt::SocialLogin::SessionEvent::Kind;

constexpr double DAY = 86400000;
constexpr const char* OWN_ID = "1000";

// The social network service whose request answer a test may set in place of the dialog's.
class AnsweringFacebook : public orvane::FacebookAPIAndroid {
public:
    using FacebookAPIAndroid::FacebookAPIAndroid;
    // A set answer skips the dialog altogether, so nothing reaches the scripted login; unset, the
    // request takes the usual way through it.
    orvane::Promise<Value> request(const std::string& message, const std::string& data,
                                   const std::string& ids) override {
        if (answer)
            return orvane::Promise<Value>::resolvedWith(*answer);
        return FacebookAPIAndroid::request(message, data, ids);
    }
    // An empty object is an answer too, and differs from having none: it stands for a reply that
    // names no recipients.
    std::optional<Value> answer;
};

// Dialogs that keep what the controller gave them.
class RecordingFriends : public orvane::VMiniGameFacebookFriendsDialogPlain {
public:
    // Keeps the setup without building any controls. A test then calls the callbacks in it
    // directly, as a choice in the dialog would.
    void setupFriends(const Setup& given) override { setup = given; }
    Setup setup;
};
class RecordingRequests : public orvane::VMiniGameFacebookRequestsDialogPlain {
public:
    void setupRequests(const Setup& given) override { setup = given; }
    Setup setup;
};

// The plain service with a valid session, as after a login elsewhere.
class PlainSession : public orvane::FacebookAPI {
public:
    // The expiry lies one hour after the game's clock, so the fixture must have set that clock
    // before this is built. With a session in place, a request gets as far as the service's own
    // refusal.
    PlainSession() {
        accessToken_ = "plain";
        expiryTime_ = orvane::TimeUtils::now() + 3600000;
    }
};

// The game's controller: lives asked and given, one a day per friend, and the lives it credits.
class LivesFacebook : public MiniGameFacebook {
public:
    using MiniGameFacebook::MiniGameFacebook;

    // Built on the first call, when the game's language is there to supply the texts, and kept
    // from then on. The last value is the cooldown in milliseconds: a gift accepted at t blocks
    // the next from that sender until t + 86400000.
    const RequestTypes& requestTypes() override {
        if (types_.empty())
            types_ = {
                {"lives", {game->lang.t("fb.sendRequest.ask_lives"), game->lang.t("fb.sendRequest.send_lives"), DAY}}};
        return types_;
    }
    // Credits one life for each gift it is handed and passes over asks. The count is the game's
    // own and does not depend on what the server makes of the confirmation.
    orvane::Promise<bool> handleAcceptedRequests(const Requests& requests) override {
        for (const Value& request : requests)
            if (request["data"] == "send_lives")
                ++lives;
        return orvane::Promise<bool>::resolvedWith(true);
    }
    // Without a filter everything passes; a test sets one to make the game decline gifts.
    Requests filterAcceptedRequests(const Requests& requests) override { return filter ? filter(requests) : requests; }

    // A reference into the live record, so a test can plant or wipe cooldowns through it.
    Value& kept() { return record_->data(); }

    int lives = 0;
    std::function<Requests(const Requests&)> filter;

private:
    RequestTypes types_;
};

// Ties one player, the controller, the scripted login and the graph together. The game's clock
// starts at the signer's time, so that token expiries and cooldowns are measured on the same
// scale. A test calls socialPlayer() first, since the other helpers lean on the controller, player
// or token it sets.
class RequestsTest : public community_testing::CommunityServerTest {
protected:
    RequestsTest() { orvane::TimeUtils::setNow(double(orvane::LinkTokenSigner::nowMs())); }
    ~RequestsTest() override {
        if (facebook)
            facebook->dispose();
        // The record and the clock are reached through static names and would outlast the fixture:
        // a cooldown left here could block a gift in the next test.
        orvane::LocalData(MiniGameFacebook::RECORD).clear();
        orvane::TimeUtils::useSystemClock();
    }

    // A logged-in player on the stand-in's graph with the controller, linked to OWN_ID unless asked not to.
    Player& socialPlayer(bool linked = true) {
        Player& p = newPlayer();
        service = std::make_shared<AnsweringFacebook>("app1", "Test Game", true, "/v3.2", social,
                                                      rt::AppStorage(data.path() / "social"));
        service->setGraphUrl(standInUrl() + "/graph");
        p.game->external()->setFacebook(service);
        facebook = std::make_shared<LivesFacebook>(p.game.get());
        p.game->facebook = facebook;
        // The service has to be in place and the controller attached to the game before this runs.
        facebook->init();
        // Unless asked for the game's own, dialogs that show what they were given.
        auto& makers = orvane::MiniGameTheme::viewMakers();
        if (!realDialogs) {
            makers.facebookFriendsDialog = [] { return std::make_shared<RecordingFriends>(); };
            makers.facebookRequestsDialog = [] { return std::make_shared<RecordingRequests>(); };
        }
        if (linked) {
            // The same token goes to the graph and into the scripted login. The graph must know it
            // before linking starts, and pendingAtGraph() later reads the player's requests with
            // it.
            token = signer.token("facebook", OWN_ID);
            post("/_test/graph/user", {{"id", OWN_ID}, {"name", "Own"}, {"token", token}});
            social->scriptLogin(
                {{{Kind::Opened, {}, {}}},
                 {token, double(orvane::LinkTokenSigner::nowMs()) + 3600000, OWN_ID, {"user_friends"}}});
            auto linkedUp = settle(p.game->server->authentificator->linkFacebook(true));
            EXPECT_TRUE(linkedUp->value);
        }
        player = &p;
        return p;
    }
    // Any reply other than a 200, or none, comes back as a null value.
    Json post(const std::string& path, const Json& body) {
        httplib::Client client("127.0.0.1", standIn->port());
        const auto res = client.Post(path.c_str(), body.dump(), "application/json");
        return res && res->status == 200 ? Json::parse(res->body) : Json();
    }
    // A request for the player in the graph; its id.
    std::string addRequest(const std::string& from, const std::string& dataText) {
        return post("/_test/graph/apprequest",
                    {{"to", OWN_ID}, {"from", {{"id", from}, {"name", "User " + from}}}, {"data", dataText}})["id"];
    }
    // The player's requests the graph still holds: their ids.
    std::vector<std::string> pendingAtGraph() {
        httplib::Client client("127.0.0.1", standIn->port());
        const auto res =
            client.Get(("/graph/v3.2/me/apprequests?access_token=" + orvane::StringUtils::urlEncode(token)).c_str());
        std::vector<std::string> ids;
        EXPECT_TRUE(res && res->status == 200);
        const Json reply = res && res->status == 200 ? Json::parse(res->body) : Json::object();
        for (const Json& row : reply.value("data", Json::array()))
            ids.push_back(row["id"]);
        return ids;
    }
    // Runs the loop until the graph holds that many of the player's requests.
    bool graphHolds(std::size_t n) {
        return runUntil([&] { return pendingAtGraph().size() == n; });
    }
    // The controller's view of what is pending, which can also hold asks from the start query that
    // the graph knows nothing of.
    Requests pending() {
        auto got = settle(facebook->getPendingRequests());
        EXPECT_TRUE(got->value);
        return got->value ? *got->value : Requests();
    }
    // Read from the member record the server holds, so it tells the server's verdict, not the
    // controller's.
    Json giftConfirms() { return record(player->memberId())["giftConfirms"]; }
    // A copy, shaped as sender id, then request type, then the time from which a gift is
    // acceptable again. Before the first cooldown the record has no such entry, and an empty
    // object stands in.
    Value cooldowns() {
        const Value& data = facebook->kept();
        return data.contains("requests") ? data["requests"] : Value::object();
    }
    // Looks at the actions the server stored, unlike the queued() helpers in the tests below,
    // which read the client's own list.
    std::vector<Json> actionsNamed(const std::string& name) {
        std::vector<Json> out;
        const Json held = record(player->memberId());
        for (const Json& a : held["storedActions"])
            if (a["_a"] == name)
                out.push_back(a);
        return out;
    }

    orvane::LinkTokenSigner signer{fixture("test_verif_private.pem")};
    std::shared_ptr<rt::ScriptedSocialLogin> social = std::make_shared<rt::ScriptedSocialLogin>();
    std::shared_ptr<AnsweringFacebook> service;
    std::shared_ptr<LivesFacebook> facebook;
    Player* player = nullptr;
    std::string token;
    // Must be set before socialPlayer(), which picks the dialog makers.
    bool realDialogs = false;
};

TEST_F(RequestsTest, AGiftStartsItsSendersCooldownAndTheServerAppliesOnePerSenderAndTypeADay) {
    socialPlayer();
    const std::string fromA = addRequest("11", "send_lives");
    const double before = orvane::TimeUtils::now();
    auto accepted = settle(facebook->acceptRequests(pending()));
    ASSERT_TRUE(accepted->value);
    const double after = orvane::TimeUtils::now();
    // Accepted at t: A's gifts wait until t + one day.
    ASSERT_TRUE(cooldowns().contains("11"));
    // The record holds the end of the cooldown, so taking a day off gives the moment of
    // acceptance. That moment has to lie between the two clock readings around the call.
    const double t = cooldowns()["11"]["lives"].get<double>() - DAY;
    EXPECT_GE(t, before);
    EXPECT_LE(t, after);
    EXPECT_EQ(cooldowns(), (Value{{"11", {{"lives", t + DAY}}}}));
    EXPECT_TRUE(graphHolds(0));

    const Value giftA = {{"id", "x"}, {"data", "send_lives"}, {"from", {{"id", "11"}}}};
    const Value giftB = {{"id", "y"}, {"data", "send_lives"}, {"from", {{"id", "12"}}}};
    const Value askA = {{"data", "ask_lives"}, {"from", {{"id", "11"}}}};
    // The cooldown counts per sender and type: the same sender's ask and another sender's gift
    // both remain acceptable.
    EXPECT_FALSE(facebook->isAcceptableRequest(giftA));
    EXPECT_TRUE(facebook->isAcceptableRequest(giftB));
    EXPECT_TRUE(facebook->isAcceptableRequest(askA));
    // The last blocked millisecond is t + 86399999; at t + 86400000 the gift is acceptable again.
    orvane::TimeUtils::setNow(t + DAY - 1);
    EXPECT_FALSE(facebook->isAcceptableRequest(giftA));
    orvane::TimeUtils::setNow(t + DAY);
    EXPECT_TRUE(facebook->isAcceptableRequest(giftA));
    // Back inside the cooldown, which the next gift from the same sender has to run into.
    orvane::TimeUtils::setNow(t);

    // A second gift of A the same day stays pending here, two of B in one acceptance count once...
    const std::string againA = addRequest("11", "send_lives");
    // Of the three, the gift from 11 is still cooling and is left out. The first gift from 13
    // counts and the second falls to the same sender and type, so lives go from 1 to 2 and the
    // confirmations from 1 to 2.
    auto again = settle(
        facebook->acceptRequests({pending()[0], Value{{"id", "b1"}, {"data", "send_lives"}, {"from", {{"id", "13"}}}},
                                  Value{{"id", "b2"}, {"data", "send_lives"}, {"from", {{"id", "13"}}}}}));
    ASSERT_TRUE(again->value);
    EXPECT_EQ(facebook->lives, 2);
    EXPECT_EQ(giftConfirms().size(), 2u);
    EXPECT_EQ(pendingAtGraph(), std::vector<std::string>{againA});
    // ...and a device without the record that confirms it, or one the graph never held, is refused
    // by the server while the rest of the save applies.
    facebook->kept()["requests"] = Value::object();
    ASSERT_TRUE(settle(facebook->acceptRequests(pending()))->value);
    auto forged =
        settle(facebook->acceptRequests({Value{{"id", "77_1000"}, {"data", "send_lives"}, {"from", {{"id", "12"}}}}}));
    ASSERT_TRUE(forged->value);
    const Json held = giftConfirms();
    // One entry for each confirmation sent, in order: 11 applied, 13 not known to the graph, 11
    // again within the day, 12 with an id the graph never held. The doubled gift from 13 left no
    // entry of its own.
    ASSERT_EQ(held.size(), 4u);
    EXPECT_EQ(held[0]["from"], "11");
    EXPECT_EQ(held[0]["state"], "applied");
    EXPECT_EQ(held[1]["from"], "13");
    EXPECT_EQ(held[1]["refusal"], "unknownRequest");
    EXPECT_EQ(held[2]["from"], "11");
    EXPECT_EQ(held[2]["state"], "refused");
    EXPECT_EQ(held[2]["refusal"], "cooldown");
    EXPECT_EQ(held[3]["state"], "refused");
    EXPECT_EQ(held[3]["refusal"], "unknownRequest");
    // The confirmations are stored without the authentication data.
    for (const Json& action : actionsNamed("/facebook/confirm"))
        EXPECT_FALSE(action.contains("facebookAuth"));
}

TEST_F(RequestsTest, TwoAsksAndAGiftSendOneGiftBackConfirmOnceReloadOnceAndDeleteAllThree) {
    socialPlayer();
    addRequest("21", "ask_lives");
    addRequest("22", "ask_lives");
    addRequest("23", "send_lives");
    // Answers the one dialog that sends lives back to the askers; it must be scripted before the
    // acceptance opens it.
    social->scriptRequest({Outcome::Kind::Completed, {}, {}});
    // Starts the request log afresh, so that the /load count below covers this acceptance alone.
    requests(true);
    auto accepted = settle(facebook->acceptRequests(pending()));
    ASSERT_TRUE(accepted->value);

    EXPECT_EQ(social->count("showRequestDialog"), 1u);
    // Both askers share one dialog, and the sender of the gift is not among them. The gift in turn
    // is the only one of the three that is confirmed.
    EXPECT_EQ(social->lastRequest().to, (std::vector<std::string>{"21", "22"}));
    EXPECT_EQ(social->lastRequest().data, "send_lives");
    const auto confirms = actionsNamed("/facebook/confirm");
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(confirms[0]["type"], "confirm_lives");
    EXPECT_EQ(confirms[0]["from"], "23");
    EXPECT_EQ(giftConfirms().size(), 1u);
    EXPECT_EQ(giftConfirms()[0]["state"], "applied");
    EXPECT_EQ(requestsTo("/load").size(), 1u);
    EXPECT_TRUE(graphHolds(0));
    EXPECT_EQ(facebook->lives, 1);

    // Asks alone reload nothing.
    addRequest("24", "ask_lives");
    social->scriptRequest({Outcome::Kind::Completed, {}, {}});
    requests(true);
    ASSERT_TRUE(settle(facebook->acceptRequests(pending()))->value);
    // An ask changes nothing on the server that the player would have to load, so no /load may
    // follow.
    EXPECT_TRUE(requestsTo("/load").empty());
    EXPECT_TRUE(graphHolds(0));
    EXPECT_EQ(facebook->lives, 1);
}

TEST_F(RequestsTest, EachRequestSettlesOnItsOwn) {
    socialPlayer();
    // The send-back cancelled: the gift still counts, the asks stay.
    const std::string ask1 = addRequest("31", "ask_lives");
    const std::string ask2 = addRequest("32", "ask_lives");
    addRequest("33", "send_lives");
    social->scriptRequest({Outcome::Kind::Cancelled, {}, {}});
    auto cancelled = settle(facebook->acceptRequests(pending()));
    // The acceptance as a whole rejects with the dialog's reason, though the gift in it has been
    // credited and its cooldown started. A caller can't read the rejection as "nothing happened".
    ASSERT_TRUE(cancelled->reason);
    EXPECT_EQ(cancelled->reason->message(), "cancelled");
    EXPECT_EQ(facebook->lives, 1);
    EXPECT_TRUE(graphHolds(2));
    EXPECT_EQ(pendingAtGraph(), (std::vector<std::string>{ask1, ask2}));
    EXPECT_TRUE(cooldowns().contains("33"));

    // The server unreachable for the reload: nothing credited, deleted or cooled down.
    facebook->consumeRequests(pending());
    ASSERT_TRUE(graphHolds(0));
    const std::string gift = addRequest("34", "send_lives");
    // Failing saves are enough to make the acceptance reject. The gift must then leave no mark, so
    // that it can be accepted later: a cooldown set too early would block it for a day, and a
    // deletion would lose it.
    fail({{"path", "/save"}, {"mode", "http500"}, {"count", "20"}});
    auto failed = settle(facebook->acceptRequests(pending()));
    ASSERT_TRUE(failed->reason);
    EXPECT_EQ(facebook->lives, 1);
    EXPECT_FALSE(cooldowns().contains("34"));
    // Gives a deletion sent by mistake time to reach the graph before the ids are compared.
    loop.advance(100);
    EXPECT_EQ(pendingAtGraph(), std::vector<std::string>{gift});

    // A gift the game declines stays pending, unconfirmed, without cooldown.
    facebook->filter = [](const Requests&) { return Requests(); };
    const std::size_t confirmsBefore = giftConfirms().size();
    // Declining is not a failure: the acceptance resolves, and the gift simply takes no part in
    // it.
    ASSERT_TRUE(settle(facebook->acceptRequests(pending()))->value);
    loop.advance(100);
    EXPECT_EQ(pendingAtGraph(), std::vector<std::string>{gift});
    EXPECT_FALSE(cooldowns().contains("34"));
    EXPECT_EQ(giftConfirms().size(), confirmsBefore);
    EXPECT_EQ(facebook->lives, 1);
}

TEST_F(RequestsTest, TheRequestsDialogShowsOnlyWhatThereIsAndClosingItDeletesWhatItShowed) {
    Player& p = socialPlayer();
    // With nothing pending the default call resolves to true and opens no dialog; passing true, as
    // below, opens one even for an empty list.
    auto quiet = settle(facebook->showAcceptRequests());
    ASSERT_TRUE(quiet->value);
    EXPECT_TRUE(*quiet->value);
    EXPECT_EQ(p.shown<RecordingRequests>(), nullptr);

    auto asked = testing_support::watch(facebook->showAcceptRequests(true));
    ASSERT_TRUE(runUntil([&] { return p.shown<RecordingRequests>() != nullptr; }));
    EXPECT_TRUE(p.shown<RecordingRequests>()->setup.requests.empty());
    p.shown<RecordingRequests>()->closeByUser();
    ASSERT_TRUE(runUntil([&] { return asked->settled(); }));
    // Lets the closed dialog go, so that the next wait finds the new one and not this.
    settleDialogs();

    addRequest("41", "send_lives");
    addRequest("42", "ask_lives");
    auto flow = testing_support::watch(facebook->showAcceptRequests());
    ASSERT_TRUE(runUntil([&] { return p.shown<RecordingRequests>() != nullptr; }));
    // The social network's signal while the dialog is open shares the flow: one dialog, one outcome.
    const std::size_t shownDialogs = p.stack().views.size();
    // Both the signal and the second call arrive while the first flow is open. Neither may add a
    // view, and the second call's promise settles together with the first.
    service->signalRequestReceived.dispatch();
    auto second = testing_support::watch(facebook->showAcceptRequests());
    loop.advance(100);
    EXPECT_EQ(p.stack().views.size(), shownDialogs);
    const auto dialog = p.shown<RecordingRequests>();
    ASSERT_EQ(dialog->setup.requests.size(), 2u);
    // The controller marks every shown request with whether it may be accepted now; this sender
    // has no cooldown.
    EXPECT_EQ(dialog->setup.requests[0]["enabled"], true);
    dialog->closeByUser();
    ASSERT_TRUE(runUntil([&] { return flow->settled() && second->settled(); }));
    ASSERT_TRUE(flow->reason);
    EXPECT_EQ(flow->reason->message(), "cancelled");
    EXPECT_TRUE(second->reason);
    // Closing discards what was shown: the requests leave the graph, but no life is credited.
    EXPECT_TRUE(graphHolds(0));
    EXPECT_EQ(facebook->lives, 0);
}

TEST_F(RequestsTest, ThePlayerAcceptsWhatMayBeAcceptedAndTheRestStaysPending) {
    realDialogs = true;
    Player& p = socialPlayer();
    addRequest("71", "send_lives");
    const std::string cooling = addRequest("72", "send_lives");
    addRequest("73", "ask_lives");
    // Leaves one second of cooldown for 72, so its gift is pending but not acceptable.
    facebook->kept()["requests"] = {{"72", {{"lives", orvane::TimeUtils::now() + 1000}}}};
    social->scriptRequest({Outcome::Kind::Completed, {}, {}});
    auto flow = testing_support::watch(facebook->showAcceptRequests());
    ASSERT_TRUE(runUntil([&] { return p.shown<orvane::community::VMiniGameFacebookRequestsDialog>() != nullptr; }));
    settleDialogs();
    const auto dialog = p.shown<orvane::community::VMiniGameFacebookRequestsDialog>();
    dialog->submit->click();
    ASSERT_TRUE(runUntil([&] { return flow->settled(); }));
    ASSERT_TRUE(flow->value);
    // The gift from 71 gives the one life, the ask from 73 gets a gift sent back, and 72 alone
    // remains in the graph.
    EXPECT_EQ(facebook->lives, 1);
    EXPECT_EQ(social->lastRequest().to, std::vector<std::string>{"73"});
    EXPECT_TRUE(graphHolds(1));
    EXPECT_EQ(pendingAtGraph(), std::vector<std::string>{cooling});
}

TEST_F(RequestsTest, TheShareDialogSharesOrTweetsAndIsKeptForTheNextShare) {
    Player& p = socialPlayer();
    p.game->config["mainUrl"] = "http://127.0.0.1/game/";
    // Reads the client's list of actions, where a share is recorded.
    auto queued = [&](const std::string& name) {
        std::vector<Value> out;
        for (const Value& a : p.game->member->me()->actions)
            if (a["_a"] == name)
                out.push_back(a);
        return out;
    };
    using Dialog = orvane::community::VMiniGameFacebookShareDialog;
    social->scriptShare({Outcome::Kind::Completed, {}, std::string("post1")});
    auto shared = testing_support::watch(facebook->showShare("friend_beaten", Value::object(), "beaten", "61"));
    ASSERT_TRUE(runUntil([&] { return p.shown<Dialog>() != nullptr; }));
    const auto dialog = p.shown<Dialog>();
    EXPECT_EQ(dialog->title->text(), p.game->lang.t("fb.share.friend_beaten.dialogTitle"));
    // Calls what the share button would call, so the flow goes on to the scripted share.
    dialog->shareFn().done();
    ASSERT_TRUE(runUntil([&] { return shared->settled(); }));
    ASSERT_TRUE(shared->value);
    EXPECT_TRUE(*shared->value);
    // The link is the game's main URL with the given path put behind it.
    EXPECT_EQ(social->lastShare().url, "http://127.0.0.1/game/beaten");
    EXPECT_EQ(social->lastShare().peopleIds, std::vector<std::string>{"61"});
    ASSERT_EQ(queued("/facebook/share").size(), 1u);
    EXPECT_EQ(queued("/facebook/share")[0]["type"], "friend_beaten");
    settleDialogs();

    // The same dialog again: the microblog, then a close by the player.
    auto tweeted = testing_support::watch(facebook->showShare("friend_beaten"));
    ASSERT_TRUE(runUntil([&] { return p.shown<Dialog>() != nullptr; }));
    // The very same object is shown again, so its callbacks have to settle the current call and
    // not the one before.
    EXPECT_EQ(p.shown<Dialog>(), dialog);
    dialog->tweetFn().done();
    ASSERT_TRUE(runUntil([&] { return tweeted->settled(); }));
    EXPECT_TRUE(tweeted->value && *tweeted->value);
    settleDialogs();
    auto closed = testing_support::watch(facebook->showShare("friend_beaten"));
    ASSERT_TRUE(runUntil([&] { return p.shown<Dialog>() != nullptr; }));
    dialog->closeByUser();
    ASSERT_TRUE(runUntil([&] { return closed->settled(); }));
    // A close resolves to false here, whereas closing the requests dialog rejects with
    // "cancelled".
    EXPECT_TRUE(closed->value && !*closed->value);
    // Still the one from the first round: neither the tweet nor the close records a share.
    EXPECT_EQ(queued("/facebook/share").size(), 1u);
}

TEST_F(RequestsTest, OnePickerAtATimeAndAFailedCheckOpensNone) {
    Player& p = socialPlayer();
    // Takes the network away; the loop has to run for the game to hear of it.
    networkInfo->scriptChange(false, false);
    loop.advance(10);
    auto offline = settle(facebook->showSelectFriends());
    ASSERT_TRUE(offline->reason);
    EXPECT_EQ(offline->reason->message(), "cancelled");
    EXPECT_EQ(p.shown<RecordingFriends>(), nullptr);

    networkInfo->scriptChange(true, false);
    loop.advance(10);
    orvane::FacebookFriend one;
    one.id = "81";
    p.game->member->me()->facebookFriends = {one};
    auto first = testing_support::watch(facebook->showSelectFriends());
    auto second = testing_support::watch(facebook->showSelectFriends());
    ASSERT_TRUE(runUntil([&] { return p.shown<RecordingFriends>() != nullptr; }));
    const std::size_t shownDialogs = p.stack().views.size();
    EXPECT_EQ(p.shown<RecordingFriends>()->setup.items.size(), 1u);
    // One choice answers both calls, as the second joined the picker the first had opened.
    p.shown<RecordingFriends>()->setup.selectFn({one});
    ASSERT_TRUE(runUntil([&] { return first->settled() && second->settled(); }));
    ASSERT_TRUE(first->value && second->value);
    EXPECT_EQ(first->value->at(0).id, "81");
    EXPECT_EQ(second->value->at(0).id, "81");
    // Counted while the picker was open, so it proves that the two calls put up one dialog between
    // them.
    EXPECT_EQ(shownDialogs, 1u);
}

TEST_F(RequestsTest, StartQueryAsksComeOnceFromForeignDigitIdsWithTheirNameCut) {
    Player& p = socialPlayer();
    p.game->config["query"] = {{"lives_from", OWN_ID}, {"lives_fromName", "Own"}};
    EXPECT_TRUE(pending().empty());
    // The query is used up even when its ask is turned down, here because the player can't ask
    // himself.
    EXPECT_EQ(p.game->config["query"], Value::object());

    // Each letter takes two bytes, so the name is 140 bytes long. Cut to 128 it keeps 64 whole
    // letters.
    std::string longName;
    for (int i = 0; i < 70; ++i)
        longName += "\xC3\xA9"; // é
    p.game->config["query"] = {{"lives_from", "555"}, {"lives_fromName", longName}};
    const Requests asks = pending();
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0]["data"], "ask_lives");
    EXPECT_EQ(asks[0]["from"]["id"], "555");
    EXPECT_EQ(asks[0]["from"]["name"], longName.substr(0, 128));
    // Such an ask never was in the graph, so it carries no id by which it could be deleted there.
    EXPECT_FALSE(asks[0].contains("id"));
    EXPECT_TRUE(pending().empty());

    // An id with a letter in it fails, and so does one of 33 digits, though it has nothing but
    // digits.
    for (const char* id : {"12a", "", "123456789012345678901234567890123"}) {
        p.game->config["query"] = {{"lives_from", id}, {"lives_fromName", "X"}};
        EXPECT_TRUE(pending().empty()) << id;
    }
}

TEST_F(RequestsTest, ARequestIsCountedOnlyWhenTheAnswerNamesItsRecipients) {
    Player& p = socialPlayer();
    auto queued = [&] {
        std::vector<Value> out;
        for (const Value& a : p.game->member->me()->actions)
            if (a["_a"] == "/facebook/request")
                out.push_back(a);
        return out;
    };
    // No recipient in the row means that no action is expected at all.
    struct Row {
        std::optional<Value> answer;
        std::optional<std::string> to;
        int total;
    };
    const std::vector<Row> rows = {
        {Value::object(), std::nullopt, 0},
        {Value{{"to", {"51"}}}, "51", 1},
        {Value{{"to", {"51", "52", "53"}}}, "0", 3},
    };
    for (const Row& row : rows) {
        // Cleared for each row, so that the count below belongs to this request alone.
        p.game->member->me()->actions = Value::array();
        service->answer = row.answer;
        // The call names three friends in every row, yet what is recorded follows the answer: one
        // recipient is kept by id, while three become "0" with a total of 3.
        ASSERT_TRUE(settle(facebook->sendRequest("ask_lives", "m", "51,52,53"))->value);
        const auto sent = queued();
        if (!row.to) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["to"], *row.to);
        EXPECT_EQ(sent[0]["total"], row.total);
        EXPECT_EQ(sent[0]["type"], "ask_lives");
    }
}

TEST_F(RequestsTest, StoriesNeedALinkAndTheLivesAskCarriesTheLanguageText) {
    Player& p = socialPlayer(false);
    auto story = settle(facebook->openGraph("t", "i", "d", "a", "o"));
    ASSERT_TRUE(story->reason);
    EXPECT_EQ(story->reason->message(), "facebook.required");
    // The refusal comes before any login is tried.
    EXPECT_EQ(social->count("openSession"), 0u);
    // The plain service sends nothing and counts nothing.
    p.game->external()->setFacebook(std::make_shared<PlainSession>());
    // Set by hand to make the player look linked, so the request gets as far as the plain service,
    // whose refusal is "abstract".
    p.game->member->me()->facebookId = OWN_ID;
    auto plain = settle(facebook->sendRequest("ask_lives", "m", "1"));
    ASSERT_TRUE(plain->reason);
    EXPECT_EQ(plain->reason->message(), "abstract");
    for (const Value& a : p.game->member->me()->actions)
        EXPECT_NE(a["_a"], "/facebook/request");
    p.game->external()->setFacebook(service);
    // Unlinked again, so the ask below has to log in and link by itself before the picker opens.
    p.game->member->me()->facebookId.reset();

    token = signer.token("facebook", OWN_ID);
    post("/_test/graph/user", {{"id", OWN_ID}, {"name", "Own"}, {"token", token}});
    social->scriptLogin({{{Kind::Opened, {}, {}}},
                         {token, double(orvane::LinkTokenSigner::nowMs()) + 3600000, OWN_ID, {"user_friends"}}});
    orvane::FacebookFriend friendRow;
    friendRow.id = "61";
    friendRow.name = "Friend";
    social->scriptRequest({Outcome::Kind::Completed, {}, {}});
    auto ask = testing_support::watch(facebook->showSendRequest("ask_lives"));
    ASSERT_TRUE(runUntil([&] { return p.shown<RecordingFriends>() != nullptr; }));
    p.game->member->me()->facebookFriends = {friendRow};
    p.shown<RecordingFriends>()->setup.selectFn({friendRow});
    ASSERT_TRUE(runUntil([&] { return ask->settled(); }));
    ASSERT_TRUE(ask->value);
    // The caller gave no message here, unlike with sendRequest(), so the text comes from the
    // controller's request types.
    EXPECT_EQ(social->lastRequest().message, p.game->lang.t("fb.sendRequest.ask_lives"));
    EXPECT_EQ(social->lastRequest().to, std::vector<std::string>{"61"});
    EXPECT_EQ(social->lastRequest().data, "ask_lives");
}

} // namespace
