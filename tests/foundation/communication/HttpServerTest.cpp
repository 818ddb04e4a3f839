/*
 * Checks how HTTP replies and failures settle the promises returned by HttpServer and by the
 * lower-level Http functions. The fixture pairs a manually turned loop with a local test server: a
 * test serves a canned reply on a path, sends a request, turns the loop until the promise settles,
 * then inspects the outcome and the request the server recorded. HttpServer unwraps a JSON
 * envelope into its data or its error, while Http reports raw events and AMF decoding codes. The
 * address rules, which need no server, are checked through tables.
 */
#include "orvane/communication/HttpServer.h"
#include "orvane/communication/Http.h"
#include "orvane/communication/HttpErrorEvent.h"

#include "common/ManualLoop.h"
#include "common/PromiseOutcome.h"
#include "common/TestHttpServer.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/utils/StringUtils.h"
#include "runtime/net/Amf3Encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

using orvane::Err;
using orvane::Http;
using orvane::HttpErrorEvent;
using orvane::HttpServer;
using orvane::Value;
using testing_support::Outcome;
using testing_support::TestHttpServer;
using testing_support::watch;

namespace {

class HttpServerTest : public ::testing::Test {
protected:
    // The log is reset first so that a level or listener left by an earlier test does not carry
    // over. The listener captures this, so it must not outlive the fixture.
    HttpServerTest() {
        orvane::Log::resetForTesting();
        orvane::Log::setLogListener([this](const std::string& line) { lines.push_back(line); });
    }
    // The destructor body runs before the members are destroyed, so the reset happens while lines
    // still exists.
    ~HttpServerTest() override { orvane::Log::resetForTesting(); }

    // Turns the manual loop while the server answers on its own thread; bounded.
    bool runUntil(const std::function<bool()>& done) {
        // At least 200 microseconds pass per turn, so 20000 turns wait at least about 4 seconds
        // before giving up. Each turn also moves the manual clock by 1, which means that long
        // waits can reach time-outs set on that clock.
        for (int i = 0; i < 20000 && !done(); ++i) {
            loop.advance(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    // Gives up silently when the bound is reached, and the outcome is then returned unsettled.
    // Callers must therefore assert on the value or the reason before dereferencing either.
    template <class T> std::shared_ptr<Outcome<T>> settle(const orvane::Promise<T>& promise) {
        auto outcome = watch(promise);
        runUntil([&] { return outcome->settled(); });
        return outcome;
    }
    // The fields of the last body received on the path.
    std::map<std::string, std::string> fields(const std::string& path) const {
        // Stays empty when nothing was received, since back() on an empty list would be undefined.
        std::map<std::string, std::string> out;
        const auto received = server.received(path);
        if (received.empty())
            return out;
        const std::string& body = received.back().body;
        std::size_t start = 0;
        // Splits on "&" and then on the first "=". For "n=7&flag" the first pass stores n as "7"
        // and moves start to 4; the second finds no "&", stores flag as empty text and moves start
        // to 9, past the size of 8, which ends the loop. A repeated name keeps its last value.
        while (start < body.size()) {
            std::size_t end = body.find('&', start);
            if (end == std::string::npos)
                end = body.size();
            const std::string pair = body.substr(start, end - start);
            // Splitting comes before decoding, so an encoded "&" or "=" inside a value is not
            // taken for a separator. Without "=", eq is npos and substr(0, eq) gives the whole
            // pair as the name.
            const std::size_t eq = pair.find('=');
            out[orvane::StringUtils::urlDecode(pair.substr(0, eq))] =
                eq == std::string::npos ? std::string() : orvane::StringUtils::urlDecode(pair.substr(eq + 1));
            start = end + 1;
        }
        return out;
    }
    // Gives one comparable text whether the reason holds an Err or something else, such as an
    // HttpErrorEvent.
    static std::string code(const orvane::Reason& reason) {
        const auto* err = reason.as<Err>();
        return err ? err->message() : reason.message();
    }

    testing_support::ManualLoop loop;
    TestHttpServer server;
    std::vector<std::string> lines;
};

// The defaults given to the constructor are merged with the fields of the call, and the verb
// travels as a field named "method".
TEST_F(HttpServerTest, RequestsAreFormPostsOfTheVerbTheDefaultsAndTheFields) {
    server.serve("/x", TestHttpServer::Reply(200, R"({"data":{"ok":1}})"));
    HttpServer http(server.url("/"), Value{{"sid", "S1"}});
    // One field for each conversion: null is dropped, false and 7 become text, the nested object
    // becomes JSON text, and "sid" collides with the default "S1".
    Value params = {{"gone", nullptr}, {"flag", false}, {"obj", {{"a", 1}}}, {"n", 7}, {"sid", "mine"}};
    auto reply = settle(http.request("post", "/x", params));
    ASSERT_TRUE(reply->value) << testing_support::describe(*reply->reason);
    EXPECT_EQ(*reply->value, (Value{{"ok", 1}}));

    // One "/" between the address and the path, the verb upper-cased, the caller's field over the default.
    ASSERT_EQ(server.hits("/x"), 1);
    // The whole map is compared, so an unexpected extra field would fail the test as surely as a
    // missing one.
    const auto sent = fields("/x");
    EXPECT_EQ(sent, (std::map<std::string, std::string>{
                        {"method", "POST"}, {"sid", "mine"}, {"flag", "false"}, {"obj", R"({"a":1})"}, {"n", "7"}}));
    EXPECT_EQ(server.received("/x").back().headers.at("content-type"), "application/x-www-form-urlencoded");
    // The null field is gone from the caller's object too.
    EXPECT_FALSE(params.contains("gone"));
    EXPECT_EQ(HttpServer::join("http://h/", "/x"), "http://h/x");
    EXPECT_EQ(HttpServer::join("https://h//a/", "//b"), "https://h/a/b");
}

// Each row is served on the same path and requested afresh. With root set, the whole body is the
// result and an "error" member no longer rejects.
TEST_F(HttpServerTest, EnvelopesSettleAsTheirDataOrTheirError) {
    struct Row {
        const char* name;
        std::string body;
        bool root;
        bool resolves;
        Value expected; // the value, or the error code as text
    };
    // A null "data" still resolves, with null, whereas a body with neither member rejects.
    // Presence of the member decides, not its value.
    const Row rows[] = {
        {"data", R"({"data":{"a":1}})", false, true, Value{{"a", 1}}},
        {"null data", R"({"data":null})", false, true, nullptr},
        {"error", R"({"error":{"message":"save.refused","params":{"k":2}}})", false, false, "save.refused"},
        {"neither", "{}", false, false, Err::REQUEST_NODATA_NOERROR},
        {"not JSON", "<html>", false, false, Err::REQUEST_INVALID_DATA},
        {"root error", R"({"error":{"message":"x"}})", true, true, Value{{"error", {{"message", "x"}}}}},
    };
    HttpServer http(server.url(""));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.serve("/e", TestHttpServer::Reply(200, row.body));
        // A named object is passed because the call may edit the caller's fields, as it does when
        // it removes null ones.
        Value none = Value::object();
        auto reply = settle(http.request("GET", "/e", none, 0, row.root));
        ASSERT_TRUE(reply->settled());
        if (row.resolves) {
            ASSERT_TRUE(reply->value) << testing_support::describe(*reply->reason);
            EXPECT_EQ(*reply->value, row.expected);
        } else {
            ASSERT_TRUE(reply->reason);
            EXPECT_EQ(code(*reply->reason), row.expected.get<std::string>());
        }
    }
    // The error's params travel with it.
    server.serve("/e", TestHttpServer::Reply(200, R"({"error":{"message":"m","params":{"memberId":"9"}}})"));
    auto refused = settle(http.request("POST", "/e"));
    ASSERT_TRUE(refused->reason);
    ASSERT_TRUE(refused->reason->as<Err>());
    EXPECT_EQ(refused->reason->as<Err>()->params(), (Value{{"memberId", "9"}}));
}

// The same status 500 has two readings: normally the promise rejects with request.failed, but with
// root set it resolves with an error envelope of that code, so a root caller has to look inside
// the value.
TEST_F(HttpServerTest, AFailedExchangeReadsAsRequestFailed) {
    server.serve("/down", TestHttpServer::Reply(500, "broken"));
    HttpServer http(server.url(""));
    auto plain = settle(http.request("POST", "/down"));
    ASSERT_TRUE(plain->reason);
    EXPECT_EQ(code(*plain->reason), Err::REQUEST_FAILED);
    Value none = Value::object();
    auto root = settle(http.request("POST", "/down", none, 0, true));
    ASSERT_TRUE(root->value);
    EXPECT_EQ(*root->value, (Value{{"error", {{"message", "request.failed"}}}}));
}

// Two clocks are at work: the server holds its reply for 300 ms of real time, while the time-out
// of 50 runs on the manual loop. The time-out is thus reached long before the reply.
TEST_F(HttpServerTest, AReplyAfterTheTimeOutSettlesNothing) {
    orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_DEBUG);
    server.serve("/slow", TestHttpServer::Reply(200, R"({"data":1})", 300));
    HttpServer http(server.url(""));
    Value none = Value::object();
    // Only watched, not settled through the helper, because that would turn the loop past the
    // moment being measured. Advancing 49 leaves the promise pending and 1 more makes 50.
    auto reply = watch(http.request("POST", "/slow", none, 50));
    loop.advance(49);
    EXPECT_FALSE(reply->settled());
    loop.advance(1);
    loop.flush();
    ASSERT_TRUE(reply->reason);
    EXPECT_EQ(code(*reply->reason), Err::REQUEST_FAILED);
    // The late reply arrives and is only noted.
    EXPECT_TRUE(runUntil([&] {
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("complete after timeout") != l.npos; });
    }));
    loop.flush();
    // One call in total shows that the late reply did not settle the promise a second time.
    EXPECT_EQ(reply->calls, 1);
    EXPECT_TRUE(reply->reason);
}

// A reply that decodes to null, false, zero or empty text rejects with data_null, and one that
// cannot be decoded rejects with bad_amf.
TEST_F(HttpServerTest, AmfRepliesDecodeAndEmptyOrBrokenOnesFail) {
    struct Row {
        const char* name;
        std::string body;
        std::string failure; // empty: resolves
    };
    const Row rows[] = {
        {"object", rt::Amf3Encoder::encode(Value{{"data", {{"a", 1}}}}), ""},
        {"null", rt::Amf3Encoder::encode(nullptr), "data_null"},
        {"false", rt::Amf3Encoder::encode(false), "data_null"},
        {"zero", rt::Amf3Encoder::encode(0), "data_null"},
        {"empty text", rt::Amf3Encoder::encode(""), "data_null"},
        {"garbage", std::string("\x0A\xFF\xFF\xFF", 4), "bad_amf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.serve("/amf", TestHttpServer::Reply(200, row.body).type("application/x-amf"));
        // The last argument asks for AMF, which also adds the field amf=1 to the request, as the
        // check after the loop confirms.
        auto reply = settle(Http::request("POST", server.url("/amf"), Value{{"k", "v"}}, true));
        ASSERT_TRUE(reply->settled());
        if (row.failure.empty()) {
            ASSERT_TRUE(reply->value);
            EXPECT_EQ(*reply->value, (Value{{"data", {{"a", 1}}}}));
        } else {
            ASSERT_TRUE(reply->reason);
            EXPECT_EQ(code(*reply->reason), row.failure);
        }
    }
    EXPECT_EQ(fields("/amf").at("amf"), "1");
}

TEST_F(HttpServerTest, OnlyHttpsOrPlainHttpToThisMachineIsContacted) {
    struct Row {
        const char* url;
        Http::UrlPolicy policy;
    };
    // The host is compared as a whole, so 127.0.0.1.example.org does not pass for the loopback
    // address, nor does an address with text before an "@". An address without a host is Invalid
    // even under https.
    const Row rows[] = {
        {"https://example.org/rest", Http::UrlPolicy::Allowed},
        {"http://127.0.0.1:8080/rest", Http::UrlPolicy::Allowed},
        {"http://localhost/rest", Http::UrlPolicy::Allowed},
        {"http://[::1]:9/x", Http::UrlPolicy::Allowed},
        {"http://example.org", Http::UrlPolicy::Insecure},
        {"http://127.0.0.1.example.org/", Http::UrlPolicy::Insecure},
        {"http://user@127.0.0.1@evil.test/", Http::UrlPolicy::Insecure},
        {"file:///etc/passwd", Http::UrlPolicy::Invalid},
        {"https://:80/", Http::UrlPolicy::Invalid},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Http::urlPolicy(row.url), row.policy) << row.url;

    // The two refusals differ in code: plain http to another host gives SECURITY_ERROR, and a
    // scheme that is not http or https gives ERROR even for the loopback address.
    auto refused = settle(Http::request("POST", "http://example.org", Value{{"a", 1}}));
    ASSERT_TRUE(refused->reason);
    EXPECT_EQ(code(*refused->reason), HttpErrorEvent::SECURITY_ERROR);
    auto broken = settle(Http::request("POST", "ftp://127.0.0.1/"));
    ASSERT_TRUE(broken->reason);
    EXPECT_EQ(code(*broken->reason), HttpErrorEvent::ERROR);
}

// A relative reference is appended with a single slash after the folder's query is dropped, so
// rest?x=1 plus action/payment gives rest/action/payment. A leading slash replaces the folder's
// whole path, and a reference with its own scheme replaces the address entirely.
TEST(HttpResolveTest, AnAddressNamedUnderAFolderFollowsTheFolderUnlessItHasAScheme) {
    const struct {
        const char* folder;
        const char* reference;
        const char* url;
    } rows[] = {
        {"http://127.0.0.1:4000/rest", "action/payment", "http://127.0.0.1:4000/rest/action/payment"},
        {"http://127.0.0.1:4000/rest/", "action/payment", "http://127.0.0.1:4000/rest/action/payment"},
        {"https://game.example/g/rest?x=1", "action/payment", "https://game.example/g/rest/action/payment"},
        {"https://game.example/g/rest", "/pay", "https://game.example/pay"},
        {"https://game.example", "/pay", "https://game.example/pay"},
        {"https://game.example/rest", "https://pay.example/verify", "https://pay.example/verify"},
        // Only a scheme before the first slash makes an address absolute.
        {"https://game.example/rest", "a/b://c", "https://game.example/rest/a/b://c"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Http::resolveUnder(row.folder, row.reference), row.url) << row.folder << " " << row.reference;
}

// At this level the rejection is an HttpErrorEvent that keeps the status and the body, unlike
// HttpServer, which reduces a failure to request.failed.
TEST_F(HttpServerTest, AFailingStatusIsAnInputOutputFailureWithItsStatusAndBody) {
    server.serve("/gone", TestHttpServer::Reply(404, "no such page"));
    auto reply = settle(Http::request("GET", server.url("/gone"), Value{{"q", "a b"}}));
    ASSERT_TRUE(reply->reason);
    const auto* event = reply->reason->as<HttpErrorEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type(), HttpErrorEvent::IO_ERROR);
    EXPECT_EQ(event->status(), 404);
    EXPECT_EQ(event->body(), "no such page");
    // A GET carries its fields in the query.
    EXPECT_EQ(server.received("/gone").back().query, "q=a b");
}

} // namespace
