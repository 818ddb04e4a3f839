/*
 * Drives the server's "/_test" endpoints over HTTP and checks their effect on ordinary member
 * requests. Scripts go in through fail(), the request log comes out through requests(), and the
 * stored state is read from the database with ServerHarness::record. Every test starts its own
 * server, so no script or log entry passes from one test to the next.
 */
#include "devserver/TestControls.h"
#include "devserver/support/RestClient.h"
#include "devserver/support/ServerHarness.h"

#include <gtest/gtest.h>

#include <stdexcept>

using devserver_test::Fields;
using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::RestClient;
using devserver_test::ServerHarness;

namespace {

// ASSERT_EQ leaves this helper alone, not the calling test, which runs on after a refused script.
void fail(const ServerHarness& server, const Fields& fields) {
    const auto [status, body] = server.rest().post("/_test/fail", RestClient::form(fields));
    ASSERT_EQ(status, 200) << body;
}

// With clear set, the call returns the log as it stood and empties it. The status check is an
// EXPECT because ASSERT needs a function returning void.
Json requests(const ServerHarness& server, bool clear = false) {
    const auto [status, body] = server.rest().get(clear ? "/_test/requests?clear=1" : "/_test/requests");
    EXPECT_EQ(status, 200);
    return Json::parse(body);
}

TEST(TestControlsTest, ScriptedFailuresApplyNothingExceptADrop) {
    ServerHarness server;
    MemberClient member(server.rest());
    const Json patch = {{"a", 1}};

    fail(server, {{"path", "/save"}, {"mode", "error"}, {"code", "serverIsLoading"}, {"params", R"({"k":2})"}});
    const Json refused = member.save(patch, Json::array());
    EXPECT_EQ(refused["error"], (Json{{"message", "serverIsLoading"}, {"params", {{"k", 2}}}}));
    EXPECT_FALSE(server.record(member.memberId())["data"].contains("a"));

    // One script with count 2 covers two saves. RestClient::call turns a status other than 200
    // into the runtime_error expected here.
    fail(server, {{"path", "/save"}, {"mode", "http500"}, {"count", "2"}});
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(member.save(patch, Json::array()), std::runtime_error);
    EXPECT_FALSE(server.record(member.memberId())["data"].contains("a"));

    // A dropped answer was applied: the same qid again gets the kept reply, and the action is held once.
    fail(server, {{"path", "/save"}, {"mode", "drop"}});
    const Json action = Json::array({{{"_a", "level/start"}, {"_d", 1000}, {"_t", 5}, {"level", "1"}}});
    EXPECT_THROW(member.save(patch, action), std::runtime_error);
    EXPECT_EQ(server.record(member.memberId())["data"]["a"], 1);
    // The dropped save went out as qid 4, after one refused save and two answered with 500.
    // MemberClient stores a request before sending it, so repeat() can send qid 4 again although
    // save() threw.
    EXPECT_EQ(member.repeat()["data"], Json::object());
    EXPECT_EQ(server.record(member.memberId())["storedActions"].size(), 1u);

    fail(server, {{"path", "/load"}, {"mode", "delay"}, {"ms", "20"}});
    EXPECT_EQ(member.request("POST", "/load")["data"]["data"]["a"], 1);
}

TEST(TestControlsTest, BadScriptsAreRefused) {
    ServerHarness server;
    // One rule is broken per entry, in this order: no path, unknown mode, error without code,
    // delay without ms, a count of zero, params that are not valid JSON.
    const Fields bad[] = {
        {{"mode", "error"}, {"code", "x"}},
        {{"path", "/save"}, {"mode", "explode"}},
        {{"path", "/save"}, {"mode", "error"}},
        {{"path", "/save"}, {"mode", "delay"}},
        {{"path", "/save"}, {"mode", "drop"}, {"count", "0"}},
        {{"path", "/save"}, {"mode", "error"}, {"code", "x"}, {"params", "{"}},
    };
    for (const Fields& fields : bad)
        EXPECT_EQ(server.rest().post("/_test/fail", RestClient::form(fields)).first, 400);
}

TEST(TestControlsTest, RequestsAreListedInOrderWithTheirSecretsMasked) {
    ServerHarness server;
    requests(server, true);
    MemberClient member(server.rest());
    // This secret sits in JSON text inside a form field, so masking has to reach into the
    // "actions" value and not just compare field names.
    const Json actions = Json::array({{{"_a", "/facebook/confirm"}, {"facebookAuth", "fb-secret"}, {"n", 1}}});
    member.save(Json::object(), actions);
    member.request("POST", "/linkService", {{"service", "facebook"}, {"login", "42"}, {"verif", "v-secret"}});

    const Json list = requests(server, true);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["path"], "/connect");
    EXPECT_EQ(list[1]["path"], "/save");
    EXPECT_EQ(list[2]["path"], "/linkService");
    EXPECT_EQ(list[1]["fields"]["sid"], "***");
    // The login carries no qid, so the save is the first counted request.
    EXPECT_EQ(list[1]["fields"]["qid"], "1");
    EXPECT_EQ(Json::parse(list[1]["fields"]["actions"].get<std::string>())[0]["facebookAuth"], "***");
    EXPECT_EQ(list[2]["fields"]["verif"], "***");
    EXPECT_EQ(list[2]["fields"]["login"], "42");
    // Searching the whole dump also finds a secret that leaked into a field not checked above.
    const std::string all = list.dump();
    for (const std::string& secret : {member.sid(), member.code(), std::string("fb-secret"), std::string("v-secret")})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    EXPECT_TRUE(requests(server).empty());
}

TEST(TestControlsTest, TheMemberRecordListsItsUnacknowledgedMessages) {
    ServerHarness server;
    MemberClient member(server.rest());
    const std::int64_t first = server.queueMessage(member.memberId(), "payment", {{"premium", 5}});
    const std::int64_t second = server.queueMessage(member.memberId(), "packs", Json::object());
    EXPECT_EQ(server.record(member.memberId())["pendingMessages"],
              (Json::array({{{"id", first}, {"type", "payment"}}, {{"id", second}, {"type", "packs"}}})));
    // The messages were queued after the login, so member.pid does not cover them yet. The load
    // has to come first: its reply raises pid to the highest message id, which the poll then sends
    // back as the acknowledgement.
    member.request("POST", "/load");
    member.request("GET", "/polling", {{"id", std::to_string(member.pid)}});
    EXPECT_EQ(server.record(member.memberId())["pendingMessages"], Json::array());
}

} // namespace
