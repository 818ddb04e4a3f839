/*
 * Runs the mobile Facebook service against a scripted native login and a local graph server. The
 * login script decides which session events, tokens and dialog outcomes the service sees, while
 * the graph server decides whether a token is accepted when the profile is fetched. A login
 * therefore succeeds when both agree. Scripts and sessions have to be set before the call that
 * uses them, and the recorded calls then show whether a dialog was opened or a session closed.
 */
#include "common/TempDir.h"
#include "common/TestHttpServer.h"
#include "orvane/Err.h"
#include "orvane/multiplatform/facebook/FacebookAPIAndroid.h"
#include "orvane/multiplatform/facebook/native/FacebookPictureCache.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapData.h"
#include "services/orvane/multiplatform/facebook/FacebookTesting.h"
#include "testing/runtime/native/ScriptedSocialLogin.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

using facebook_testing::describe;
using facebook_testing::FacebookTest;
using facebook_testing::GraphStandIn;
using facebook_testing::watch;
using orvane::FacebookAPIMobile;
using orvane::Value;
using Kind = rt::SocialLogin::SessionEvent::Kind;
using Outcome = rt::SocialLogin::Outcome;
using testing_support::TestHttpServer;

class FacebookMobileTest : public FacebookTest {
protected:
    // Only these two tokens are known to the graph server. Tests use any other token, such as
    // token-revoked, to make the profile request fail while the native session is still open.
    FacebookMobileTest() {
        graph.addUser("101", "Ann Lee", "token-ann");
        graph.addUser("202", "Bo Kim", "token-bo");
    }

    // Builds a new service over the same login and the same storage folder, so calling it twice in
    // a test acts as a later run of the app. The graph address must be set before the first
    // request, or that request would not go to the local server.
    std::unique_ptr<FacebookAPIMobile> service() {
        auto made = std::make_unique<orvane::FacebookAPIAndroid>("app1", "cakes", true, "/v3.2", login,
                                                                 rt::AppStorage(storage.path()));
        made->setGraphUrl(graph.url());
        return made;
    }
    // The arguments start with the user, but the token structure starts with the text, so the
    // order is turned round here. The default expiry is one hour ahead, well over the five minutes
    // a session must have left to count as valid.
    static rt::SocialLogin::AccessToken token(std::string user, std::string text, double expiry = NOW + 3600000,
                                              std::set<std::string> granted = {"email"}) {
        return {std::move(text), expiry, std::move(user), std::move(granted)};
    }
    // Scripts a dialog that reports a single Opened event and leaves the given token as the
    // session.
    static rt::ScriptedSocialLogin::LoginScript opened(rt::SocialLogin::AccessToken given) {
        return {{{Kind::Opened, {}, {}}}, std::move(given)};
    }

    GraphStandIn graph;
    std::shared_ptr<rt::ScriptedSocialLogin> login = std::make_shared<rt::ScriptedSocialLogin>();
    testing_support::TempDir storage;
};

TEST_F(FacebookMobileTest, DesktopExtensionIsNotAvailable) {
    // Uses the plain SocialLogin in place of the scripted one. Login on it settles as cancelled
    // instead of leaving the caller waiting.
    FacebookAPIMobile facebook("app1", "cakes", true, "/v3.2", std::make_shared<rt::SocialLogin>(),
                               rt::AppStorage(storage.path()));
    EXPECT_FALSE(facebook.isAvailable());
    auto outcome = settle(facebook.login(false));
    ASSERT_TRUE(outcome->reason);
    EXPECT_EQ(outcome->reason->message(), "cancelled");
}

TEST_F(FacebookMobileTest, EarlierSessionIsReusedWithoutDialog) {
    login->setSession(token("101", "token-ann"));
    auto facebook = service();
    EXPECT_EQ(login->appId(), "app1");
    auto outcome = settle(facebook->login(false));
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ(*outcome->value, (Value{{"id", "101"}, {"token", "token-ann"}}));
    // The open session was enough, so no dialog was shown.
    EXPECT_EQ(login->count("openSession"), 0u);
    EXPECT_FALSE(logHolds("token-ann"));
}

TEST_F(FacebookMobileTest, ProfileFailureClosesTheSessionThenTheDialogOpensOne) {
    // The session is open natively but its token is unknown to the graph server, so the profile
    // request fails. An unforced login then drops that session and falls back to the dialog, which
    // gives a good token.
    login->setSession(token("101", "token-revoked"));
    login->scriptLogin(opened(token("101", "token-ann")));
    auto facebook = service();
    auto outcome = settle(facebook->login(false));
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ((*outcome->value)["token"], "token-ann");
    const auto& calls = login->calls();
    const auto closed = std::find(calls.begin(), calls.end(), "closeSession");
    ASSERT_NE(closed, calls.end());
    // The search starts at the closeSession entry, so it passes only if the dialog was opened
    // after the old session was closed.
    EXPECT_NE(std::find(closed, calls.end(), "openSession"), calls.end());
    EXPECT_EQ(login->lastReadPermissions(), (std::vector<std::string>{"email"}));
}

TEST_F(FacebookMobileTest, ForcedLoginWithAnOpenSessionShowsNoDialog) {
    login->setSession(token("101", "token-revoked"));
    auto facebook = service();
    // With a forced login the failed profile is final: the session is closed once, the request
    // error reaches the caller and no dialog follows.
    auto outcome = settle(facebook->login(true));
    ASSERT_TRUE(outcome->reason);
    EXPECT_EQ(outcome->reason->message(), orvane::Err::REQUEST_FAILED);
    EXPECT_EQ(login->count("openSession"), 0u);
    EXPECT_EQ(login->count("closeSession"), 1u);
    EXPECT_EQ(errorLines({"login: failed"}).size(), 1u);
}

TEST_F(FacebookMobileTest, RefusedLoginsRejectAsCancelled) {
    struct Case {
        rt::SocialLogin::SessionEvent event;
        const char* logged;
    };
    // The three refusals look the same to the caller and differ only in the log. A plain cancel
    // has no text to look for, hence the null.
    for (const Case& c : {Case{{Kind::Cancelled, {}, {}}, nullptr},
                          Case{{Kind::OpenError, "no network", {}}, "Session open error: no network"},
                          Case{{Kind::LoginDisabled, {}, {}}, "Session login is disabled"}}) {
        login->scriptLogin({{c.event}, {}});
        auto facebook = service();
        auto outcome = settle(facebook->login(false));
        ASSERT_TRUE(outcome->reason);
        EXPECT_EQ(outcome->reason->message(), "cancelled");
        if (c.logged) {
            EXPECT_FALSE(errorLines({c.logged}).empty()) << c.logged;
        }
        // The scripted login is shared by the three rounds, so a listener left behind by one would
        // also hear the events of the next.
        EXPECT_EQ(login->listenerCount(), 0u);
    }
}

TEST_F(FacebookMobileTest, ProfileNewsBeforeTheOutcomeKeepsTheLoginWaiting) {
    // A profile event arrives before Opened and must not settle the login. The token has an expiry
    // of 0, which stands for no expiry given.
    login->scriptLogin({{{Kind::ProfileInfo, {}, "Ann Lee"}, {Kind::Opened, {}, {}}}, token("101", "token-ann", 0)});
    auto facebook = service();
    auto outcome = settle(facebook->login(false));
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ((*outcome->value)["id"], "101");
    // A token without expiry lasts a day from the login.
    EXPECT_TRUE(facebook->isSessionValid());
    // Moves the clock to where exactly the margin is left of the default life. Validity needs more
    // than the margin, so the session has just expired.
    orvane::TimeUtils::setNow(NOW + FacebookAPIMobile::DEFAULT_TOKEN_LIFE - orvane::FacebookAPI::SESSION_MARGIN);
    EXPECT_FALSE(facebook->isSessionValid());
}

TEST_F(FacebookMobileTest, LogoutThenAnotherAccountGivesTheNewIdOnly) {
    // The two scripts are used in order, one for each login that opens the dialog.
    login->scriptLogin(opened(token("101", "token-ann")));
    login->scriptLogin(opened(token("202", "token-bo")));
    auto facebook = service();
    auto first = settle(facebook->login(false));
    ASSERT_TRUE(first->value) << describe(*first->reason);
    EXPECT_EQ((*first->value)["id"], "101");

    // Logout has to clear the native session, the token and the profile together. If one stayed,
    // the next account could be answered with the first one's data.
    facebook->logout();
    EXPECT_FALSE(login->isSessionOpen());
    EXPECT_FALSE(facebook->isSessionValid());
    EXPECT_TRUE(facebook->info.is_null());
    // Without a session the graph call is refused, even though the graph server still knows both
    // tokens.
    auto between = settle(facebook->graph("/me"));
    ASSERT_TRUE(between->reason);
    EXPECT_EQ(between->reason->message(), "session_expired");

    auto second = settle(facebook->login(false));
    ASSERT_TRUE(second->value) << describe(*second->reason);
    EXPECT_EQ(*second->value, (Value{{"id", "202"}, {"token", "token-bo"}}));
    EXPECT_EQ(facebook->info["name"], "Bo Kim");
}

TEST_F(FacebookMobileTest, PermissionsAskTheDialogOnlyForWhatIsMissing) {
    login->setSession(token("101", "token-ann", NOW + 3600000, {"email", "user_friends"}));
    auto facebook = service();
    // The session already grants user_friends, so the call resolves without a dialog.
    auto granted = settle(facebook->withPermissions("user_friends"));
    ASSERT_TRUE(granted->value);
    EXPECT_EQ(login->count("requestPermissions"), 0u);

    // Two outcomes are queued: the first completes and grants publish_actions, the second fails.
    login->scriptPermissions({Outcome::Kind::Completed, {}, {}}, {"publish_actions"});
    login->scriptPermissions({Outcome::Kind::Error, "denied", {}});
    auto asked = settle(facebook->withPermissions("email,publish_actions"));
    ASSERT_TRUE(asked->value);
    // One missing permission is enough to open the dialog, which then gets the whole list asked
    // for, including email, which the session already holds.
    EXPECT_EQ(login->lastRequestedPermissions(), (std::vector<std::string>{"email", "publish_actions"}));
    auto refused = settle(facebook->withPermissions("user_photos"));
    ASSERT_TRUE(refused->reason);
    EXPECT_EQ(refused->reason->message(), "cancelled");
    EXPECT_FALSE(errorLines({"request permissions error: denied"}).empty());
    EXPECT_EQ(login->listenerCount(), 0u);
}

TEST_F(FacebookMobileTest, AppRequestGoesToAtMostFiftyFriends) {
    auto facebook = service();
    // No login has happened yet, so the request is refused before its dialog. The message differs
    // from the session_expired that graph calls give.
    auto expired = settle(facebook->request("Lives?", "ask_lives", "1,2"));
    ASSERT_TRUE(expired->reason);
    EXPECT_EQ(expired->reason->message(), "facebook.sessionExpired");
    EXPECT_EQ(login->count("showRequestDialog"), 0u);

    login->setSession(token("101", "token-ann"));
    ASSERT_TRUE(settle(facebook->login(false))->value);
    // Builds the ids 1 to 60, ten more than one request may carry.
    std::string ids;
    for (int i = 1; i <= 60; ++i)
        ids += (i == 1 ? "" : ",") + std::to_string(i);
    login->scriptRequest({Outcome::Kind::Completed, {}, {}});
    auto sent = settle(facebook->request("Lives?", "ask_lives", ids));
    ASSERT_TRUE(sent->value) << describe(*sent->reason);
    const auto& shown = login->lastRequest();
    EXPECT_EQ(shown.to.size(), 50u);
    // Putting the ids in a set shows that the fifty are distinct, so the choice repeats no friend.
    EXPECT_EQ(std::set<std::string>(shown.to.begin(), shown.to.end()).size(), 50u);
    EXPECT_EQ(shown.data, "ask_lives");
    // The scripted outcome carries nothing itself, so the list of friends in the answer has to
    // match the one given to the dialog, order included.
    EXPECT_EQ((*sent->value)["to"], Value(shown.to));
}

TEST_F(FacebookMobileTest, ShareShowsOnlyWhatWasGiven) {
    auto facebook = service();
    login->scriptShare({Outcome::Kind::Completed, {}, "post-9"});
    auto shared = settle(facebook->share("title", "message", std::nullopt, std::nullopt));
    ASSERT_TRUE(shared->value);
    EXPECT_EQ(*shared->value, "post-9");
    // A missing link or reference stays unset in the dialog rather than turning into empty text.
    EXPECT_FALSE(login->lastShare().url);
    EXPECT_FALSE(login->lastShare().ref);
    EXPECT_TRUE(login->lastShare().peopleIds.empty());

    // When links cannot be shared, the call is cancelled up front. The dialog count stays at the 1
    // from the first share.
    login->setCanShareLink(false);
    auto impossible = settle(facebook->share("t", "m", "https://example.test/", std::nullopt));
    ASSERT_TRUE(impossible->reason);
    EXPECT_EQ(impossible->reason->message(), "cancelled");
    EXPECT_EQ(login->count("showShareDialog"), 1u);
}

TEST_F(FacebookMobileTest, PicturesAreStoredOnceUnderAHashInsideTheirFolder) {
    TestHttpServer server;
    const auto png = rt::BitmapCodec::encodePng(rt::BitmapCodec::filled(50, 50, 0x336699, 255));
    server.serve("/p/7.png", TestHttpServer::Reply(200, std::string(png.begin(), png.end())).type("image/png"));
    // The address climbs out with dot segments. The stored name comes from a hash of the address,
    // so such segments cannot lead the file out of its folder.
    const std::string address = server.url("/q/../../p/7.png");
    {
        // The inner block ends the first service before the folder is read, so what is found there
        // is what a later run would find.
        auto facebook = service();
        auto picture = settle(facebook->loadPicture("7", address, 64));
        ASSERT_TRUE(picture->value) << describe(*picture->reason);
        auto local = settle(facebook->loadPicture("8", "file:///etc/hostname", 64));
        ASSERT_TRUE(local->reason);
        EXPECT_EQ(local->reason->message(), "facebook.pictureFailed");
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(storage.path())) {
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), storage.path()));
    }
    // One file in all: the picture fetched over HTTP was stored, and the refused local address
    // left nothing behind.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].generic_string(), std::string("facebook/") + orvane::FacebookPictureCache::fileName(address));

    // A later run reads the stored copy.
    auto again = service();
    // Asks for another size than the first run did, yet the same stored copy answers: it is still
    // 50 pixels wide and the server's hit count stays at 1.
    auto stored = settle(again->loadPicture("7", address, 128));
    ASSERT_TRUE(stored->value) << describe(*stored->reason);
    EXPECT_EQ(stored->value->bitmap().width, 50u);
    EXPECT_EQ(server.hits("/p/7.png"), 1);
}

} // namespace
