#include "orvane/multiplatform/facebook/FacebookAPI.h"
#include "common/TestHttpServer.h"
#include "orvane/Err.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"
#include "runtime/display/BitmapData.h"
#include "services/orvane/multiplatform/facebook/FacebookTesting.h"

#include <cmath>
#include <limits>

namespace {

using facebook_testing::describe;
using facebook_testing::FacebookTest;
using facebook_testing::GraphStandIn;
using facebook_testing::watch;
using orvane::Err;
using orvane::FacebookAPI;
using orvane::Value;
using testing_support::TestHttpServer;

// The plain service with its session set by the test, as an implementation's login would.
class SessionFacebook : public FacebookAPI {
public:
    using FacebookAPI::FacebookAPI;
    using FacebookAPI::getLimitedRequestIds;

    // Sets the session as it is, without checks, so a test can give an empty token or a past
    // expiry. The expiry is a point in time in milliseconds, not a duration.
    void openSession(std::string token, double expiry) {
        accessToken_ = std::move(token);
        expiryTime_ = expiry;
    }
};

// Both ends are included: 1 and 3 give "1,2,3".
std::string idsFrom(int first, int last) {
    std::string ids;
    for (int i = first; i <= last; ++i)
        ids += (ids.empty() ? "" : ",") + std::to_string(i);
    return ids;
}

TEST_F(FacebookTest, SessionIsValidOnlyWithMoreThanFiveMinutesLeft) {
    struct Case {
        const char* token;
        double left;
        bool valid;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The margin itself is not enough: 300000 ms left is refused and 300001 is accepted. An empty
    // token fails whatever its expiry. NaN makes ordered comparisons false, so it has to come out
    // as expired too.
    for (const Case& c : {Case{"t", 300000, false}, Case{"t", 300001, true}, Case{"t", -1, false},
                          Case{"", 3600000, false}, Case{"t", nan, false}}) {
        SessionFacebook facebook;
        facebook.openSession(c.token, std::isnan(c.left) ? nan : NOW + c.left);
        EXPECT_EQ(facebook.isSessionValid(), c.valid) << c.token << " " << c.left;
    }
    EXPECT_FALSE(FacebookAPI().isSessionValid());
}

TEST_F(FacebookTest, GraphCallOnInvalidSessionRejectsWithoutSending) {
    TestHttpServer server;
    server.serve("/me", TestHttpServer::Reply(200, R"({"id": "1"})"));
    SessionFacebook facebook;
    facebook.setGraphUrl(server.url(""));
    // Exactly five minutes are left, so the session is already invalid. The server would answer
    // /me, which makes the zero hits below proof that neither call was sent.
    facebook.openSession("t", NOW + 300000);
    auto outcome = settle(facebook.graph("/me"));
    ASSERT_TRUE(outcome->reason);
    EXPECT_EQ(outcome->reason->message(), "session_expired");
    auto profile = settle(facebook.getInfo());
    ASSERT_TRUE(profile->reason);
    EXPECT_EQ(profile->reason->message(), "session_expired");
    EXPECT_EQ(server.hits("/me"), 0);
}

TEST_F(FacebookTest, RequestIdsAreLimitedToFiftyChosenByTheShuffle) {
    // A source that always draws 0 swaps every element with the first: the list turns left by one.
    struct Case {
        int count;
        std::string expected;
    };
    // 49 ids come back in their given order, so the shuffle starts at 50. With 50 the whole list
    // is turned by one and 0 ends up last. With 51 the turned list is 1 to 50 followed by 0, and
    // the cut to fifty drops that 0.
    for (const Case& c : {Case{49, idsFrom(0, 48)}, Case{50, idsFrom(1, 49) + ",0"}, Case{51, idsFrom(1, 50)}}) {
        SessionFacebook facebook;
        facebook.setRandom([] { return 0.0; });
        EXPECT_EQ(facebook.getLimitedRequestIds(idsFrom(0, c.count - 1)), c.expected) << c.count;
    }
}

TEST_F(FacebookTest, PlainServiceRefusesWhatNeedsALogin) {
    SessionFacebook facebook;
    // The session is valid, so the refusals below come from the missing implementation and not
    // from an expired session.
    facebook.openSession("t", NOW + 3600000);
    auto login = settle(facebook.login(false));
    auto permissions = settle(facebook.withPermissions("email"));
    auto request = settle(facebook.request("hi", "ask_lives", "1,2"));
    auto share = settle(facebook.share("t", "m", "https://example.test/", std::nullopt));
    // Points at the four reasons so that one loop can check them; each must be set before its
    // message is read.
    for (const auto* reason : {&login->reason, &permissions->reason, &request->reason, &share->reason}) {
        ASSERT_TRUE(reason->has_value());
        EXPECT_EQ((*reason)->message(), "abstract");
    }
    EXPECT_EQ(errorLines({"request: ABSTRACT"}).size(), 1u);
    EXPECT_EQ(errorLines({"login: ABSTRACT"}).size(), 1u);
}

TEST_F(FacebookTest, FriendsWithoutTheSwitchAreEmptyAndAskNothing) {
    FacebookAPI facebook;
    // No session and no graph address are set, and the call still resolves with an empty list
    // instead of rejecting.
    auto friends = settle(facebook.getFriends(true));
    ASSERT_TRUE(friends->value);
    EXPECT_EQ(*friends->value, Value::array());
}

TEST_F(FacebookTest, RepeatedRequestOfASenderIsDeletedAndLeftOut) {
    GraphStandIn graph;
    const std::string token = "tok-0042-private";
    graph.addUser("42", "Ann Lee", token);
    // The second request has the same sender and the same data as the first, which makes it a
    // repeat. The third differs in its data and the fourth in its sender, so both of those are
    // kept.
    const std::string first = graph.addRequest("42", "7", "ask_lives");
    const std::string repeat = graph.addRequest("42", "7", "ask_lives");
    const std::string other = graph.addRequest("42", "7", "send_lives");
    const std::string elsewhere = graph.addRequest("42", "8", "ask_lives");

    SessionFacebook facebook;
    facebook.setGraphUrl(graph.url());
    facebook.openSession(token, NOW + 3600000);
    auto requests = settle(facebook.getRequests());
    ASSERT_TRUE(requests->value) << describe(*requests->reason);
    std::vector<std::string> ids;
    for (const Value& row : *requests->value)
        ids.push_back(row["id"]);
    EXPECT_EQ(ids, (std::vector<std::string>{first, other, elsewhere}));

    const std::vector<std::string> left{first, other, elsewhere};
    // The repeat is deleted by a request of its own that may still be under way when the list is
    // answered, so the server is polled until it has gone.
    EXPECT_TRUE(runUntil([&] { return graph.pendingRequestIds(token) == left; }));
    // The stand-in answered, so the token travelled; the log never shows it.
    EXPECT_TRUE(logHolds("/me/apprequests"));
    EXPECT_FALSE(logHolds(token));
}

TEST_F(FacebookTest, RefusedTokenRejectsWithoutCarryingIt) {
    GraphStandIn graph;
    graph.addUser("42", "Ann Lee", "good-token");
    SessionFacebook facebook;
    facebook.setGraphUrl(graph.url());
    // The graph server knows only good-token, so it turns this one down with status 400.
    facebook.openSession("stale-token-secret", NOW + 3600000);
    auto outcome = settle(facebook.graph("/me"));
    ASSERT_TRUE(outcome->reason);
    const Err* err = outcome->reason->as<Err>();
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->message(), Err::REQUEST_FAILED);
    EXPECT_EQ(err->data()["status"], 400);
    // The token was part of the request, so the error text and the log are both searched for it.
    EXPECT_EQ(err->toString().find("stale-token-secret"), std::string::npos);
    EXPECT_FALSE(logHolds("stale-token-secret"));
}

TEST_F(FacebookTest, WritesTravelAsGetUnderTheVersionPrefix) {
    TestHttpServer server;
    server.serve("/v3.2/55_42", TestHttpServer::Reply(200, R"({"success": true})"));
    // The version given here is put in front of the path, which is why the reply is served under
    // /v3.2.
    SessionFacebook facebook(std::nullopt, std::nullopt, "/v3.2");
    facebook.setGraphUrl(server.url(""));
    facebook.openSession("tok", NOW + 3600000);
    // Accepts a single request as well as a list of them. The row without an id names nothing to
    // delete and must be passed over without an exception.
    facebook.consumeRequests(Value{{"id", "55_42"}, {"data", "ask_lives"}});
    facebook.consumeRequests(Value::array({Value{{"data", "no id"}}}));
    // Nothing is returned to wait on here, so the server's own count tells when the deletion has
    // arrived.
    ASSERT_TRUE(runUntil([&] { return server.hits("/v3.2/55_42") == 1; }));
    const auto received = server.received("/v3.2/55_42");
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_NE(received[0].query.find("access_token=tok"), std::string::npos);
    // The deletion is expressed by a query parameter, while the HTTP method stays GET.
    EXPECT_NE(received[0].query.find("method=delete"), std::string::npos);
}

TEST_F(FacebookTest, OpenGraphRefusedByTheNetworkStaysOff) {
    TestHttpServer server;
    server.serve("/me/objects/cakes:cake", TestHttpServer::Reply(403, R"({"error": {"message": "no"}})"));
    SessionFacebook facebook("app1", "cakes");
    facebook.requestPublishActionsOnShare = true;
    facebook.setGraphUrl(server.url(""));
    facebook.openSession("tok", NOW + 3600000);
    auto first = settle(facebook.openGraph("t", "i", "d", "bake", "cake"));
    ASSERT_TRUE(first->reason);
    EXPECT_EQ(first->reason->message(), Err::REQUEST_FAILED);
    // The 403 switched open graph off for this service, so the second call is refused locally with
    // another message and the hit count stays at 1.
    auto second = settle(facebook.openGraph("t", "i", "d", "bake", "cake"));
    ASSERT_TRUE(second->reason);
    EXPECT_EQ(second->reason->message(), "facebook.openGraphDisabled");
    EXPECT_EQ(server.hits("/me/objects/cakes:cake"), 1);

    // The second constructor argument is left out here. This service has no session either, yet
    // the answer names the app id, not the session.
    SessionFacebook unnamed("app1");
    auto refused = settle(unnamed.openGraph("t", "i", "d", "bake", "cake"));
    ASSERT_TRUE(refused->reason);
    EXPECT_EQ(refused->reason->message(), "facebook.invalidAppId");
}

TEST_F(FacebookTest, PictureSizesShareOneFiftyPixelAddress) {
    GraphStandIn graph;
    SessionFacebook facebook;
    facebook.setGraphUrl(graph.url());
    // Both loads are started before either is waited for, so they are pending together. Asking for
    // 64 or 128 gives the same 50 by 50 picture.
    auto small = watch(facebook.loadPicture("42", std::nullopt, 64));
    auto large = watch(facebook.loadPicture("42", std::nullopt, 128));
    EXPECT_TRUE(runUntil([&] { return small->settled() && large->settled(); }));
    for (const auto* picture : {&small->value, &large->value}) {
        ASSERT_TRUE(picture->has_value());
        EXPECT_EQ((*picture)->bitmap().width, 50u);
        EXPECT_EQ((*picture)->bitmap().height, 50u);
    }
    // A file address is refused, so a picture address cannot be used to read from the local disk.
    auto local = settle(facebook.loadPicture("42", "file:///etc/hostname", 64));
    ASSERT_TRUE(local->reason);
    EXPECT_EQ(local->reason->message(), "facebook.pictureFailed");
}

TEST(FacebookFriendTest, RowsAndSavedForm) {
    // A numeric uid is turned into text. A row that does not mention is_app_user gives false,
    // whereas a friend built from nothing counts as an app user.
    const orvane::FacebookFriend fromRow(Value{{"uid", 1001}, {"name", "Ann Lee"}});
    EXPECT_EQ(fromRow.id, "1001");
    EXPECT_FALSE(fromRow.isAppUser);
    EXPECT_EQ(fromRow.firstName(), "Ann");
    EXPECT_EQ(fromRow.toString(), "[FacebookFriend id=1001, name=Ann Lee, isAppUser=false]");
    EXPECT_TRUE(orvane::FacebookFriend().isAppUser);

    const Value saved = orvane::FacebookFriend(Value{{"uid", "5"}, {"name", "Bo"}, {"is_app_user", true}}).toJSON();
    EXPECT_EQ(saved,
              (Value{{"id", "5"}, {"name", "Bo"}, {"picture", nullptr}, {"isAppUser", true}, {"data", nullptr}}));
    // The saved form takes the text "true" as true, but the number 1 is not accepted as a flag.
    EXPECT_TRUE(orvane::FacebookFriend::fromJSON(Value{{"id", "5"}, {"isAppUser", "true"}}).isAppUser);
    EXPECT_FALSE(orvane::FacebookFriend::fromJSON(Value{{"id", "5"}, {"isAppUser", 1}}).isAppUser);
}

// The scheme is matched without regard to case, and a scheme with nothing after it is refused just
// like a foreign scheme or empty text.
TEST(FacebookAddressTest, OnlyAnHttpOrHttpsAddressWithSomethingAfterTheSchemeIsFetched) {
    const struct {
        const char* address;
        bool fetched;
    } cases[] = {
        {"https://host/p.jpg", true}, {"HTTP://host", true},           {"http://x", true},    {"https://", false},
        {"http://", false},           {"file:///etc/hostname", false}, {"ftp://host", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(FacebookAPI::isHttpAddress(c.address), c.fetched) << c.address;
}

} // namespace
