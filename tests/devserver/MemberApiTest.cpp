/*
 * Runs the member endpoints of a live server: login, saving, loading, polling, error reports and
 * the limits on requests. A client logs in when it is constructed, then sends requests that carry
 * its session, a request number (qid) and the last message id it has seen (pid). Tests steer those
 * two counters by hand to imitate lost replies and retries. Results are checked twice where it
 * matters, in the reply and in the record the server stored. The fixture gives each test a fresh
 * server, while the limit tests start their own with changed settings.
 */
#include "devserver/support/ServerHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using devserver_test::errorOf;
using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::ServerHarness;

// The extra fields come in by value, so the three underscore keys are written into a copy and win
// over any the caller passed under the same names.
Json action(const std::string& name, double date, Json fields = Json::object()) {
    fields["_a"] = name;
    fields["_d"] = date;
    fields["_t"] = 5;
    return fields;
}

class MemberApi : public testing::Test {
protected:
    ServerHarness server;
};

TEST_F(MemberApi, LoginWithoutCodeCreatesAGuestWithASecretCode) {
    const MemberClient a(server.rest());
    const Json& data = a.login()["data"];
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with "guest_".
    EXPECT_EQ(data["pseudo"].get<std::string>().rfind("guest_", 0), 0u);
    EXPECT_GE(a.code().size(), 32u); // 128 bits in hex
    EXPECT_EQ(data["premium"], 0);
    EXPECT_EQ(data["data"], Json::object());
    EXPECT_EQ(data["connect"], true);
    EXPECT_FALSE(data.contains("actions"));
    EXPECT_FALSE(data.contains("oldData"));

    const MemberClient b(server.rest());
    EXPECT_NE(a.memberId(), b.memberId());
    EXPECT_NE(a.code(), b.code());
}

TEST_F(MemberApi, OnlyAKnownCodeLogsIn) {
    const MemberClient first(server.rest());
    // Logging in with the first client's code reaches the same member but opens a session of its
    // own, hence equal member ids and different sids.
    const MemberClient again(server.rest(), first.code());
    EXPECT_EQ(again.memberId(), first.memberId());
    EXPECT_NE(again.sid(), first.sid());

    // A code that matches nobody is an error. It does not fall back to creating a guest, as a
    // login without any code does.
    const Json unknown = server.rest().call("POST", "/connect", {{"deviceId", "d"}, {"c", "0123456789abcdef"}});
    EXPECT_EQ(errorOf(unknown), "connect.badLogin");

    // Ids that are not secrets never open someone's account.
    const Json byIds = server.rest().call(
        "POST", "/connect", {{"deviceId", "device-1"}, {"memberId", first.memberId()}, {"playstoreId", "p1"}});
    EXPECT_NE(byIds["data"]["memberId"], first.memberId());
}

TEST_F(MemberApi, RepliesAsJsonWithoutTheAmfFlag) {
    // The trailing false is what sets these calls apart from the others here; the replies must
    // still be JSON objects with the same error codes.
    const Json reply = server.rest().call("POST", "/connect", {{"deviceId", "d"}}, false);
    ASSERT_TRUE(reply["data"].is_object());
    EXPECT_TRUE(reply["data"]["sid"].is_string());
    EXPECT_EQ(errorOf(server.rest().call("POST", "/nothing", {}, false)), "request.unknown");
    // Found by fuzzing: a path that is not UTF-8 could not be echoed back and failed the reply.
    EXPECT_EQ(errorOf(server.rest().call("POST", "/%8D", {}, false)), "request.invalidData");
}

TEST_F(MemberApi, SaveAppliesTheDifferenceAndStoresTheActions) {
    MemberClient m(server.rest());
    // The member has no data yet, so this first difference simply holds whole values.
    const Json first = {{"lives", {{"nb", 5}}}, {"b", {1, 2, 3}}, {"c", {{"x", 1}, {"y", 2}}}, {"d", {1}}};
    ASSERT_EQ(m.save(first, Json::array({action("level/start", 1000, {{"level", "001-0001 #1"}})})),
              Json({{"data", Json::object()}}));

    // The four kinds of change at once: list item changed, key deleted, list shrunk, type changed.
    const Json diff = {{"b", {{"0", 7}, {"2", "--delete"}, {"--l", 1}}}, {"c", {{"x", "--delete"}}}, {"d", "text"}};
    const Json actions = Json::array({action("level/failure", 2000, {{"level", "001-0001 #1"}, {"score", 10}}),
                                      action("booster/use", 2001, {{"type", "bomb"}})});
    ASSERT_FALSE(m.save(diff, actions).contains("error"));

    const Json loaded = m.request("POST", "/load");
    EXPECT_EQ(loaded["data"]["data"], Json({{"lives", {{"nb", 5}}}, {"b", {7, 2}}, {"c", {{"y", 2}}}, {"d", "text"}}));
    EXPECT_FALSE(loaded["data"].contains("actions"));
    // The load reply leaves actions out, so they are read from the stored record: one from the
    // first save and two from the second, in the order sent.
    const Json stored = server.record(m.memberId())["storedActions"];
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1]["_a"], "level/failure");
    EXPECT_EQ(stored[1]["score"], 10);
}

// The rows run on one member and in this order, because a value that is not a boolean must leave
// the field as the row before set it. "yes" and 1 therefore expect true after true, and "--delete"
// expects false after false.
TEST_F(MemberApi, ASavedMessagingChoiceBecomesTheMembersFieldWhenItIsABoolean) {
    MemberClient m(server.rest());
    EXPECT_EQ(m.login()["data"]["messagesAllowed"], false);
    const struct {
        Json saved;
        bool field;
    } rows[] = {{true, true}, {"yes", true}, {1, true}, {false, false}, {"--delete", false}};
    for (const auto& row : rows) {
        ASSERT_FALSE(m.save({{"messagesAllowed", row.saved}}, Json::array()).contains("error")) << row.saved;
        EXPECT_EQ(m.request("POST", "/load")["data"]["messagesAllowed"], row.field) << row.saved;
    }
    EXPECT_EQ(server.record(m.memberId())["messagesAllowed"], false);
    // A new login must report the stored choice. It is checked for false here and for true below,
    // so a fixed value in the login reply would fail one of them.
    EXPECT_EQ(MemberClient(server.rest(), m.code()).login()["data"]["messagesAllowed"], false);
    ASSERT_FALSE(m.save({{"messagesAllowed", true}}, Json::array()).contains("error"));
    EXPECT_EQ(MemberClient(server.rest(), m.code()).login()["data"]["messagesAllowed"], true);
}

// repeat() sends the last request again under its old qid. The server has to answer with the reply
// it gave before, and l must still hold a single "x" at the end.
TEST_F(MemberApi, ARepeatedQidGetsTheSameReplyAndChangesNothing) {
    MemberClient m(server.rest());
    m.save({{"l", Json::array()}}, nullptr);
    const Json grow = {{"l", {{"0", "x"}, {"--l", 1}}}};
    const Json first = m.save(grow, Json::array({action("booster/use", 10, {{"type", "bomb"}})}));
    const Json again = m.repeat();
    EXPECT_EQ(again, first);

    // The same action put back into a later save (after a lost reply) is not stored twice either.
    m.save(nullptr, Json::array({action("booster/use", 10, {{"type", "bomb"}}), action("booster/use", 11, {})}));
    const Json record = server.record(m.memberId());
    EXPECT_EQ(record["data"]["l"], Json::array({"x"}));
    EXPECT_EQ(record["storedActions"].size(), 2u);
}

// Each call pairs a broken part with one that is valid where possible, so a save applied halfway
// would show up in the final record as a changed a or a stored action.
TEST_F(MemberApi, BrokenOrMisfittingSavesStoreNothing) {
    MemberClient m(server.rest());
    m.save({{"a", 1}, {"l", {1}}}, nullptr);
    // Posts the two fields as raw text, since m.save() takes parsed JSON and could not send a
    // document that breaks off.
    const auto saveRaw = [&](const std::string& data, const std::string& actions) {
        return errorOf(m.request("POST", "/save", {{"data", data}, {"actions", actions}}));
    };
    const std::string goodAction = Json::array({action("level/start", 5, {{"level", "x"}})}).dump();
    EXPECT_EQ(saveRaw("{\"a\":", goodAction), "request.invalidData");
    EXPECT_EQ(saveRaw(R"({"a":2})", "[{\"_a\":\"x\"}]"), "request.invalidData"); // no _d
    EXPECT_EQ(saveRaw(R"({"a":2})", "{}"), "request.invalidData");
    // The list l has one item, so index 5 does not fit it. The text is well formed but does not
    // match the stored data, which has an error code of its own, spelled this way.
    EXPECT_EQ(saveRaw(R"({"l":{"5":1,"--l":1}})", goodAction), "dataMofidied");
    EXPECT_EQ(saveRaw(R"({"":1})", goodAction), "request.invalidData");
    // Brackets nested 200 deep and closed properly are well-formed JSON, yet they are refused like
    // malformed text.
    EXPECT_EQ(saveRaw(std::string(200, '[') + std::string(200, ']'), goodAction), "request.invalidData");

    const Json record = server.record(m.memberId());
    EXPECT_EQ(record["data"], Json({{"a", 1}, {"l", {1}}}));
    EXPECT_TRUE(record["storedActions"].empty());
}

TEST_F(MemberApi, AnExpiredSessionAsksForANewLogin) {
    MemberClient m(server.rest());
    server.expireSession(m.sid());
    EXPECT_EQ(errorOf(m.save({{"a", 1}}, nullptr)), "session_expired");
    EXPECT_EQ(errorOf(m.repeat()), "session_expired"); // gone for good, not revived by a retry

    // The client logs in again and resends the same fields with the same qid.
    MemberClient again(server.rest(), m.code());
    // Winding the counter one back makes the next save go out under the qid of the save that
    // failed. It must be carried out, so the failed attempt may not count as already handled.
    again.qid = m.qid - 1;
    EXPECT_FALSE(again.save({{"a", 1}}, nullptr).contains("error"));
    EXPECT_EQ(server.record(m.memberId())["data"], Json({{"a", 1}}));
    EXPECT_EQ(errorOf(server.rest().call("POST", "/save", {{"sid", "nope"}, {"qid", "1"}})), "session_expired");
}

TEST_F(MemberApi, MessagesRideOnRepliesUntilAcknowledged) {
    MemberClient m(server.rest());
    const std::int64_t id = server.queueMessage(m.memberId(), "message", {{"text", "hi"}});

    // Fetching a message does not remove it. The server keeps it until a request arrives whose pid
    // covers it, so a lost reply costs nothing.
    const Json first = m.request("GET", "/polling", {{"id", "0"}});
    ASSERT_EQ(first["data"]["polling"].size(), 1u);
    EXPECT_EQ(first["data"]["polling"][0], Json({{"id", id}, {"type", "message"}, {"data", {{"text", "hi"}}}}));

    // A later request whose pid shows the message never arrived gets it again.
    m.pid = 0;
    EXPECT_EQ(m.request("POST", "/load")["data"]["polling"].size(), 1u);

    // Acknowledged by the pid: not sent again, neither on this session nor on the next login.
    EXPECT_FALSE(m.request("POST", "/save")["data"].contains("polling"));
    // Going back to 0 no longer brings the message back, because the save before this one
    // acknowledged it for good.
    m.pid = 0;
    EXPECT_FALSE(m.request("POST", "/save")["data"].contains("polling"));
    EXPECT_FALSE(MemberClient(server.rest(), m.code()).login()["data"].contains("polling"));
}

TEST_F(MemberApi, TheLoginReplyCarriesWhatWasNotAcknowledged) {
    MemberClient m(server.rest());
    server.queueMessage(m.memberId(), "payment", {{"premium", 10}});
    const std::int64_t second = server.queueMessage(m.memberId(), "message", nullptr);
    // The client sends nothing after this reply, so no pid ever confirms the two messages and the
    // next login has to carry both, in the order they were queued.
    EXPECT_EQ(m.request("POST", "/save")["data"]["polling"].size(), 2u);

    // The reply was received but not acknowledged before the game rebooted.
    const MemberClient next(server.rest(), m.code());
    const Json& data = next.login()["data"];
    ASSERT_EQ(data["polling"].size(), 2u);
    EXPECT_EQ(data["polling"][1]["id"], second);
    EXPECT_EQ(data["connect"], true);
}

TEST_F(MemberApi, ErrorReportsNeedNoSession) {
    const Json reply = server.rest().call("POST", "/log/error", {{"title", "Report on boot"}, {"error", "trace"}});
    EXPECT_EQ(reply, Json({{"data", Json::object()}}));
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM error_reports WHERE title = 'Report on boot'"), 1);
}

TEST_F(MemberApi, SecretsAreNotStoredInTheClear) {
    MemberClient m(server.rest());
    m.save({{"a", 1}}, nullptr);
    // The server is stopped before its files are read, so nothing writes to them meanwhile.
    server.stop();
    std::string bytes;
    // SQLite in write-ahead mode can hold recent changes in the "-wal" file before they reach the
    // main one, so both are searched. If that file is gone, the stream fails to open and adds
    // nothing.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(server.settings().dbPath.string() + suffix, std::ios::binary);
        bytes += std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Without this, an unreadable path would leave the text empty and both searches below would
    // pass without testing anything.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(m.code()), std::string::npos);
    EXPECT_EQ(bytes.find(m.sid()), std::string::npos);
}

TEST(MemberApiLimits, AnOverlongBodyGetsAnEnvelope) {
    // The callback changes the settings the server is built with, which is why these tests do not
    // use the fixture. The form holds over 5000 bytes against a limit of 4096.
    ServerHarness server([](devserver::Settings& s) { s.maxBodyBytes = 4096; });
    const auto [status, body] =
        server.rest().post("/rest/log/error", devserver_test::RestClient::form({{"error", std::string(5000, 'x')}}));
    // The refusal comes as an ordinary 200 reply with the error in its JSON body, and the
    // oversized report is not stored.
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Json::parse(body)["error"]["message"], "request.tooLarge");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM error_reports"), 0);
}

TEST(MemberApiLimits, TestSwitchesExistOnlyWhenAskedFor) {
    // With test mode off the /_test paths answer 404 like unknown ones, so a session cannot be
    // expired or a message queued from outside.
    ServerHarness server([](devserver::Settings& s) { s.testMode = false; });
    EXPECT_EQ(server.rest().post("/_test/expire", "sid=x").first, 404);
    EXPECT_EQ(server.rest().post("/_test/message", "memberId=1&type=x").first, 404);
}

} // namespace
