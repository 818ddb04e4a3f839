// Lives asked from and given to friends in the booted entry, with the player linked to a social id
// of the stand-in's graph and the social network's dialogs scripted: a life per accepted gift, the
// gifts that no longer fit below full lives left pending, asks answered with a gift, and the
// player's own ask with the language's text; what the graph and the server then hold.
#include "match3/controller/facebook/CFacebook.h"

#include "game/support/EntryTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/model/player/Player.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/MiniGameViewMakers.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameFacebookFriendsDialogPlain.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"
#include "orvane/utils/LocalData.h"
#include "orvane/utils/TimeUtils.h"
#include "pwk/controller/app/CMainPWK.h"
#include "runtime/native/Settings.h"
#include "testing/orvane/multiplatform/LinkTokenSigner.h"
#include "testing/runtime/native/ScriptedSocialLogin.h"

#include "common/PromiseOutcome.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using orvane::MiniGameFacebook;
using orvane::Value;
using Outcome = rt::SocialLogin::Outcome;
using Kind = rt::SocialLogin::SessionEvent::Kind;

// One id for the token, the graph's user and the receiver of every request; the link and the
// requests meet only because they share it.
constexpr const char* OWN_ID = "1000";

// The friend picker, keeping what the controller gave it.
class RecordingFriends : public orvane::VMiniGameFacebookFriendsDialogPlain {
public:
    // Keeps the whole setup so that a test can call `selectFn` itself, in place of a choice made
    // in the dialog.
    void setupFriends(const Setup& given) override { setup = given; }
    Setup setup;
};

// Tests call `boot` first, put requests on the graph with `addRequest`, and hand what `pending`
// reads through the controller to `acceptRequests`. `pendingAtGraph` and `confirmsAtServer` then
// read the other side over HTTP, so the checks do not rest on the app's own view of the result.
// The view makers, the social login and the clock are shared by the whole process, hence the
// careful restoring.
class CFacebookTest : public game_testing::EntryTest {
protected:
    CFacebookTest() : makers(orvane::MiniGameTheme::viewMakers()) {
        // The app's clock is set from the signer's, the same source the scripted token's expiry is
        // counted from.
        orvane::TimeUtils::setNow(double(orvane::LinkTokenSigner::nowMs()));
        rt::SocialLogin::setShared(social);
    }
    // The entry goes first, while the login and the makers it was started with are still in place.
    // The local record is cleared so that nothing kept there reaches the next test.
    ~CFacebookTest() override {
        entry.reset();
        orvane::MiniGameTheme::viewMakers() = makers;
        rt::SocialLogin::setShared(nullptr);
        orvane::LocalData(MiniGameFacebook::RECORD).clear();
        orvane::TimeUtils::useSystemClock();
    }

    // The entry booted, its player linked to OWN_ID on the graph.
    void boot() {
        rt::Settings::shared().set(orvane::FacebookAPI::GRAPH_URL_SETTING, standInUrl() + "/graph");
        startEntry();
        ASSERT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
        app = entry->game();
        facebook = std::dynamic_pointer_cast<match3::CFacebook>(app->facebook);
        ASSERT_TRUE(facebook);
        token = signer.token("facebook", OWN_ID);
        // The graph has to know the user and this token before the link below presents them.
        post("/_test/graph/user", {{"id", OWN_ID}, {"name", "Own"}, {"token", token}});
        // The login to come opens with this token, valid for one hour (3600000 ms) from the
        // signer's now.
        social->scriptLogin({{{Kind::Opened, {}, {}}},
                             {token, double(orvane::LinkTokenSigner::nowMs()) + 3600000, OWN_ID, {"user_friends"}}});
        auto linked = settle(app->server->authentificator->linkFacebook(true));
        ASSERT_TRUE(linked->value) << (linked->reason ? linked->reason->toString() : "pending");
    }
    match3::Player& player() { return *app->player; }
    // The dialog of that kind on the dialog stack, when there is one.
    template <class T> std::shared_ptr<T> shown() {
        // Null both when the app has another kind of UI and when no dialog of the type is up, so
        // it can be polled while waiting for one.
        const auto ui = std::dynamic_pointer_cast<orvane::MiniGameUI>(app->ui);
        if (!ui)
            return nullptr;
        for (const auto& view : ui->root()->layerDialogs->views)
            if (auto dialog = std::dynamic_pointer_cast<T>(view))
                return dialog;
        return nullptr;
    }
    std::string memberId() { return app->member->me()->memberId.value_or(""); }
    Json post(const std::string& path, const Json& body) {
        httplib::Client client("127.0.0.1", standIn->port());
        const auto res = client.Post(path.c_str(), body.dump(), "application/json");
        // No answer and any status but 200 both give a null value.
        return res && res->status == 200 ? Json::parse(res->body) : Json();
    }
    // A request to the player in the graph; its id.
    std::string addRequest(const std::string& from, const std::string& data) {
        return post("/_test/graph/apprequest",
                    {{"to", OWN_ID}, {"from", {{"id", from}, {"name", "Friend " + from}}}, {"data", data}})["id"];
    }
    // The ids of the player's requests the graph still holds.
    std::vector<std::string> pendingAtGraph() {
        httplib::Client client("127.0.0.1", standIn->port());
        const auto res =
            client.Get("/graph/v3.2/me/apprequests", httplib::Params{{"access_token", token}}, httplib::Headers{});
        std::vector<std::string> ids;
        if (!res || res->status != 200) {
            // The empty list returned here looks the same as no requests left, and would end a
            // wait for that; the recorded failure keeps the test from passing on it.
            ADD_FAILURE() << "the graph's requests: " << (res ? res->body : std::string("no answer"));
            return ids;
        }
        const Json rows = Json::parse(res->body)["data"];
        for (const Json& row : rows)
            ids.push_back(row["id"]);
        return ids;
    }
    MiniGameFacebook::Requests pending() {
        auto got = settle(facebook->getPendingRequests());
        EXPECT_TRUE(got->value);
        return got->value ? *got->value : MiniGameFacebook::Requests();
    }
    // Whether a gift from that sender may be accepted now: no cooldown is running for it.
    bool giftAcceptable(const std::string& sender) {
        // The probe is made up from the data and the sender alone; it needs no request on the
        // graph and leaves none there.
        return facebook->isAcceptableRequest(Value{{"data", "send_lives"}, {"from", {{"id", sender}}}});
    }
    // The gift confirmations the server holds: sender and state.
    std::vector<std::string> confirmsAtServer() {
        std::vector<std::string> out;
        const Json held = record(memberId());
        for (const Json& confirm : held["giftConfirms"])
            out.push_back(confirm.value("from", "") + " " + confirm.value("state", ""));
        return out;
    }

    orvane::MiniGameViewMakers makers;
    orvane::LinkTokenSigner signer{fixture("test_verif_private.pem")};
    std::shared_ptr<rt::ScriptedSocialLogin> social = std::make_shared<rt::ScriptedSocialLogin>();
    std::shared_ptr<pwk::CMainPWK> app;
    std::shared_ptr<match3::CFacebook> facebook;
    std::string token;
};

// One acceptance of all the pending requests per case, each case with its own senders.
TEST_F(CFacebookTest, AGiftGivesALifeAndTheGiftsThatDoNotFitStayPending) {
    // All cases run in one boot, so cooldowns and the server's confirmations carry over from case
    // to case. Their order matters: the last case needs the first one's gift from 11.
    boot();
    struct Case {
        std::string name;
        int lives;
        std::vector<std::pair<std::string, std::string>> requests; // sender, data
        int livesAfter;
        std::vector<std::string> leftPending; // senders
        std::vector<std::string> confirmed;   // at the server, in order
        std::vector<std::string> askedBack;
    };
    // Full lives are 5 and each gift adds one. At 4 only one of two gifts fits: 21 is applied and
    // 22 waits. An ask takes no room, so at 4 with 51 asking, 52 still brings the lives to 5 and
    // 53 is left.
    const std::vector<Case> cases = {
        {"two gifts at 3", 3, {{"11", "send_lives"}, {"12", "send_lives"}}, 5, {}, {"11 applied", "12 applied"}, {}},
        {"two gifts at 4", 4, {{"21", "send_lives"}, {"22", "send_lives"}}, 5, {"22"}, {"21 applied"}, {}},
        {"a gift at 5", 5, {{"31", "send_lives"}}, 5, {"31"}, {}, {}},
        {"an ask at 2", 2, {{"41", "ask_lives"}}, 2, {}, {}, {"41"}},
        {"an ask and two gifts at 4",
         4,
         {{"51", "ask_lives"}, {"52", "send_lives"}, {"53", "send_lives"}},
         5,
         {"53"},
         {"52 applied"},
         {"51"}},
        // 11's gift of the first case started its cooldown: it takes no room.
        {"a gift in its cooldown and two others at 3",
         3,
         {{"11", "send_lives"}, {"61", "send_lives"}, {"62", "send_lives"}},
         5,
         {"11"},
         {"61 applied", "62 applied"},
         {}},
    };
    // The server's list only grows over the cases, so each one needs to know how long it was
    // before.
    std::vector<std::string> confirmedBefore;
    // Senders whose gift was taken in any case so far, whose cooldown may still be running.
    std::set<std::string> takenBefore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What earlier cases left pending is not part of this one.
        facebook->consumeRequests(pending());
        // Waits for the graph itself to be empty, as a leftover would be accepted along with this
        // case's requests.
        ASSERT_TRUE(runUntil([&] { return pendingAtGraph().empty(); }));
        player().setLives(c.lives);
        std::map<std::string, std::string> ids; // sender -> request id
        for (const auto& [from, data] : c.requests)
            ids[from] = addRequest(from, data);
        if (!c.askedBack.empty())
            social->scriptRequest({Outcome::Kind::Completed, {}, {}});
        // The count runs over all cases, so only its change tells whether this one opened the
        // dialog.
        const std::size_t dialogs = social->count("showRequestDialog");

        auto accepted = settle(facebook->acceptRequests(pending()));
        ASSERT_TRUE(accepted->value) << (accepted->reason ? accepted->reason->toString() : "pending");
        EXPECT_EQ(player().lives(), c.livesAfter);

        std::vector<std::string> expectedPending;
        for (const std::string& from : c.leftPending)
            expectedPending.push_back(ids[from]);
        // Waits for the number first, since the removals may reach the graph after the acceptance
        // settles; the ids are compared afterwards, so a wrong request left behind still fails.
        ASSERT_TRUE(runUntil([&] { return pendingAtGraph().size() == expectedPending.size(); }))
            << pendingAtGraph().size();
        EXPECT_EQ(pendingAtGraph(), expectedPending);

        std::vector<std::string> confirmed = confirmsAtServer();
        // Drops what earlier cases confirmed. In the fifth case the first three entries (11, 12
        // and 21) go and "52 applied" remains.
        confirmed.erase(confirmed.begin(), confirmed.begin() + static_cast<long>(confirmedBefore.size()));
        EXPECT_EQ(confirmed, c.confirmed);
        confirmedBefore = confirmsAtServer();
        // A cooldown for each gift taken, none for those left.
        for (const std::string& entry : c.confirmed) {
            // The part before the space: "11 applied" gives "11".
            const std::string sender = entry.substr(0, entry.find(' '));
            EXPECT_FALSE(giftAcceptable(sender)) << sender;
            takenBefore.insert(sender);
        }
        // A sender left pending can still be in a cooldown from an earlier case, as 11 is in the
        // last one, so only senders never taken from are expected to be acceptable.
        for (const std::string& sender : c.leftPending)
            if (!takenBefore.count(sender)) {
                EXPECT_TRUE(giftAcceptable(sender)) << sender;
            }

        if (c.askedBack.empty()) {
            EXPECT_EQ(social->count("showRequestDialog"), dialogs);
        } else {
            // However many asks a case has, they are answered in one dialog addressed to all their
            // senders.
            EXPECT_EQ(social->count("showRequestDialog"), dialogs + 1);
            EXPECT_EQ(social->lastRequest().to, c.askedBack);
            EXPECT_EQ(social->lastRequest().data, "send_lives");
            EXPECT_EQ(social->lastRequest().message, app->lang.t("fb.sendRequest.send_lives"));
        }
    }
}

// From 4 lives the gift of 61 fills the fifth and 62 waits; spending one makes room again, and the
// second acceptance takes 62 back up to 5.
TEST_F(CFacebookTest, TheLeftGiftIsTakenOnceALifeIsSpent) {
    boot();
    player().setLives(4);
    addRequest("61", "send_lives");
    const std::string later = addRequest("62", "send_lives");
    ASSERT_TRUE(settle(facebook->acceptRequests(pending()))->value);
    ASSERT_TRUE(runUntil([&] { return pendingAtGraph().size() == 1u; }));
    EXPECT_EQ(pendingAtGraph(), std::vector<std::string>{later});

    app->cplayer->addLives(-1);
    ASSERT_TRUE(settle(facebook->acceptRequests(pending()))->value);
    EXPECT_EQ(player().lives(), 5);
    ASSERT_TRUE(runUntil([&] { return pendingAtGraph().empty(); }));
    EXPECT_EQ(confirmsAtServer(), (std::vector<std::string>{"61 applied", "62 applied"}));
}

TEST_F(CFacebookTest, AskingForLivesSendsTheLanguagesAskText) {
    boot();
    // The expected text further down comes from `t` as well, so the comparison proves a real text
    // only if the key exists.
    ASSERT_TRUE(app->lang.has("fb.sendRequest.ask_lives"));
    ASSERT_TRUE(app->lang.has("fb.sendRequest.send_lives"));
    // Replaced before the ask opens its picker; the fixture's destructor puts the old maker back.
    orvane::MiniGameTheme::viewMakers().facebookFriendsDialog = [] { return std::make_shared<RecordingFriends>(); };
    orvane::FacebookFriend friendRow;
    friendRow.id = "71";
    friendRow.name = "Friend";
    app->member->me()->facebookFriends = {friendRow};
    social->scriptRequest({Outcome::Kind::Completed, {}, {}});
    // Watched rather than settled, because the ask cannot finish until a friend is picked below.
    auto asked = testing_support::watch(app->cplayer->askLives());
    std::shared_ptr<RecordingFriends> picker;
    ASSERT_TRUE(runUntil([&] {
        picker = shown<RecordingFriends>();
        return picker != nullptr;
    }));
    picker->setup.selectFn({friendRow});
    ASSERT_TRUE(runUntil([&] { return asked->settled(); }));
    ASSERT_TRUE(asked->value) << (asked->reason ? asked->reason->toString() : "");
    EXPECT_EQ(social->lastRequest().message, app->lang.t("fb.sendRequest.ask_lives"));
    // With position 0, `rfind` looks only at the start, so a result of 0 would mean the message
    // begins with an exclamation mark.
    EXPECT_NE(social->lastRequest().message.rfind('!', 0), 0u);
    EXPECT_EQ(social->lastRequest().to, std::vector<std::string>{"71"});
    EXPECT_EQ(social->lastRequest().data, "ask_lives");
    // The ask is counted with its recipient in the next save.
    bool counted = false;
    // Other actions may be in the list too, so one entry matching both the path and the recipient
    // is enough.
    for (const Value& action : app->member->me()->actions)
        counted = counted || (action["_a"] == "/facebook/request" && action["to"] == "71");
    EXPECT_TRUE(counted);
    // Asking gives nothing by itself; the lives stay as they were.
    EXPECT_EQ(player().lives(), 5);
}

} // namespace
