/*
 * Runs the HTTP client against a local test server and checks replies, request bodies, errors,
 * time-outs, cancelling and lifetime. The client is driven by a loop whose clock moves only when a
 * test advances it, while the server answers in real time. Many tests therefore use fetch, which
 * sends a request and then alternates loop steps with short sleeps until the callback has run.
 * Replies are set up by path beforehand, and the server's record shows what arrived.
 */
#include "runtime/net/HttpClient.h"
#include "common/ManualLoop.h"
#include "common/TestHttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

using testing_support::ManualLoop;
using testing_support::TestHttpServer;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // Drives the loop while real time passes for the server thread; bounded so a hang fails.
    bool runUntil(const std::function<bool()>& done) {
        // 40000 rounds of at least 250 microseconds allow about ten seconds of real time before
        // giving up.
        for (int i = 0; i < 40000 && !done(); ++i) {
            // Stepping by the poll interval lets the client look for network progress in each
            // round.
            m.advance(rt::HttpClient::pollIntervalMs);
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
        return done();
    }

    std::optional<rt::HttpResponse> fetch(rt::HttpRequest request) {
        std::optional<rt::HttpResponse> got;
        client.send(std::move(request), [&](rt::HttpResponse r) { got = std::move(r); });
        EXPECT_FALSE(got) << "the reply must not arrive inside send";
        runUntil([&] { return got.has_value(); });
        // Stays empty if no reply came within the bound, so callers assert on it before reading.
        return got;
    }

    // Members are destroyed in reverse order, so the client goes first, while the loop and the
    // server still exist.
    ManualLoop m;
    TestHttpServer server;
    rt::HttpClient client;
};

TEST_F(HttpClientTest, GetDeliversStatusHeadersAndBodyThenLeavesTheLoopIdle) {
    server.serve("/hello.json",
                 TestHttpServer::Reply(200, R"({"a":1})").type("application/json").header("X-Token", "t1"));
    auto r = fetch(rt::HttpRequest::get(server.url("/hello.json?v=2")).timeout(5000));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->success());
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, R"({"a":1})");
    // Header names are looked up without regard to case, and a missing one gives a null pointer.
    ASSERT_NE(r->header("x-token"), nullptr);
    EXPECT_EQ(*r->header("x-token"), "t1");
    EXPECT_EQ(r->header("x-missing"), nullptr);
    // The reply is found by path alone; the query is recorded separately.
    EXPECT_EQ(server.received("/hello.json").at(0).query, "v=2");
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_EQ(m.loop().timerCount(), 0u) << "an idle client keeps no poll or time-out timer";
}

TEST_F(HttpClientTest, PostFormSendsTheEncodedBody) {
    server.serve("/connect", {200, "ok"});
    rt::FormBody form;
    form.add("verb", "connect").add("name", "J\xC3\xA9r\xC3\xB4me & co").add("a=b", "1+1");
    auto r = fetch(rt::HttpRequest::postForm(server.url("/connect"), form));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    auto got = server.received("/connect");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    // Names are encoded as well as values, so the = inside "a=b" becomes %3D and cannot be taken
    // for a separator. A space becomes %20, not +.
    EXPECT_EQ(got[0].body, "verb=connect&name=J%C3%A9r%C3%B4me%20%26%20co&a%3Db=1%2B1");
    EXPECT_EQ(got[0].headers["content-type"], "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, PostAndPutJsonSendTheDocument) {
    server.serve("/save", {200, "{}"});
    nlohmann::ordered_json doc = {{"lives", 5}, {"story", {{"chapter", "c1"}}}, {"name", "\xC3\xA9"}};
    auto r = fetch(rt::HttpRequest::postJson(server.url("/save"), doc));
    ASSERT_TRUE(r);
    auto got = server.received("/save");
    ASSERT_EQ(got.size(), 1u);
    // Comparing parsed documents keeps the check independent of spacing.
    EXPECT_EQ(nlohmann::ordered_json::parse(got[0].body), doc);
    EXPECT_EQ(got[0].headers["content-type"], "application/json");

    auto put = rt::HttpRequest::postJson(server.url("/save"), {{"k", "v"}});
    // Only the method changes; the JSON body set up by postJson stays as it was.
    put.method = rt::HttpMethod::Put;
    ASSERT_TRUE(fetch(put));
    got = server.received("/save");
    // The record for a path keeps growing, so the PUT is its second entry.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].method, "PUT");
    EXPECT_EQ(got[1].body, R"({"k":"v"})");
}

TEST_F(HttpClientTest, ErrorStatusesAreAnswersNotTransportErrors) {
    for (int status : {403, 404, 500}) {
        SCOPED_TRACE(status);
        server.serve("/s", {status, "body " + std::to_string(status)});
        auto r = fetch(rt::HttpRequest::get(server.url("/s")));
        ASSERT_TRUE(r);
        // An error status still means that an answer arrived: transportOk holds, success does not,
        // and status and body stay readable.
        EXPECT_TRUE(r->transportOk());
        EXPECT_FALSE(r->success());
        EXPECT_EQ(r->status, status);
        EXPECT_EQ(r->body, "body " + std::to_string(status));
    }
}

TEST_F(HttpClientTest, TimeOutRunsOnTheLoopClockExactly) {
    server.serve("/slow", {200, "late", 60000});
    std::optional<rt::HttpResponse> got;
    client.send(rt::HttpRequest::get(server.url("/slow")).timeout(5000),
                [&](rt::HttpResponse r) { got = std::move(r); });
    // Only the loop clock moves here. At 4999 the request is still waiting, and one more
    // millisecond reaches the limit of 5000, however long the server would take.
    m.advance(4999);
    EXPECT_FALSE(got);
    m.advance(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, rt::HttpError::Timeout);
    EXPECT_EQ(got->status, 0);
    EXPECT_TRUE(got->body.empty());
    EXPECT_EQ(m.loop().timerCount(), 0u);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    server.serve("/slow", {200, "late", 300});
    server.serve("/fast", {200, "fast"});
    bool slowCalled = false;
    auto id = client.send(rt::HttpRequest::get(server.url("/slow")), [&](rt::HttpResponse) { slowCalled = true; });
    // Waiting until the server has seen the request makes sure that cancel hits one already under
    // way.
    runUntil([&] { return server.hits("/slow") == 1; });
    EXPECT_TRUE(client.cancel(id));
    // The first cancel forgets the id, so a second one finds nothing to stop.
    EXPECT_FALSE(client.cancel(id));
    EXPECT_FALSE(client.isPending(id));
    // A later request completing proves the loop kept running past the slow reply's time.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    auto r = fetch(rt::HttpRequest::get(server.url("/fast")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "fast");
    EXPECT_FALSE(slowCalled);
    EXPECT_EQ(m.loop().timerCount(), 0u);
}

TEST_F(HttpClientTest, TwoRequestsRunAtOnce) {
    server.serve("/slow", {200, "slow", 500});
    server.serve("/fast", {200, "fast"});
    std::vector<std::string> order;
    // The slow request is sent first; were they run one after the other, "slow" would also finish
    // first.
    client.send(rt::HttpRequest::get(server.url("/slow")), [&](rt::HttpResponse r) { order.push_back(r.body); });
    client.send(rt::HttpRequest::get(server.url("/fast")), [&](rt::HttpResponse r) { order.push_back(r.body); });
    EXPECT_EQ(client.pendingCount(), 2u);
    ASSERT_TRUE(runUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(HttpClientTest, RefusedRequestsFailLaterWithoutAStatus) {
    int closedPort = 0;
    {
        // Starting a server and destroying it yields a port number on which nothing should be
        // listening any more.
        TestHttpServer gone;
        closedPort = gone.port();
    }
    struct Case {
        const char* name;
        rt::HttpRequest request;
        rt::HttpError error;
    };
    // The first three are rejected for what they contain, while the last is well formed and fails
    // only on connecting. fetch also checks that none of them calls back inside send.
    std::vector<Case> cases = {
        {"file scheme", rt::HttpRequest::get("file:///etc/hostname"), rt::HttpError::InvalidRequest},
        {"no scheme host", rt::HttpRequest::get("http://"), rt::HttpError::InvalidRequest},
        {"header injection", rt::HttpRequest::get(server.url("/x")).header("X-A", "1\r\nX-B: 2"),
         rt::HttpError::InvalidRequest},
        {"closed port", rt::HttpRequest::get("http://127.0.0.1:" + std::to_string(closedPort) + "/"),
         rt::HttpError::Connect},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = fetch(c.request);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->error, c.error) << rt::httpErrorName(r->error) << ": " << r->errorText;
        EXPECT_EQ(r->status, 0);
        EXPECT_FALSE(r->errorText.empty());
    }
    // The request with a line break in its header must not have been sent at all.
    EXPECT_EQ(server.hits("/x"), 0);
}

TEST_F(HttpClientTest, ClientMayBeDestroyedFromItsOwnCallback) {
    server.serve("/a", {200, "a"});
    auto owned = std::make_unique<rt::HttpClient>();
    int calls = 0;
    // Whichever answer comes first destroys the client; the other must then never call back.
    auto destroy = [&](rt::HttpResponse) {
        ++calls;
        owned.reset();
    };
    owned->send(rt::HttpRequest::get(server.url("/a")), destroy);
    owned->send(rt::HttpRequest::get(server.url("/a")), destroy);
    runUntil([&] { return !owned; });
    // Gives the second request further polls in which a stray callback would show up.
    m.advance(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m.loop().timerCount(), 0u);
}

TEST(FormBody, EncodesAllButUnreservedCharacters) {
    struct Case {
        std::string in, out;
    };
    // The explicit length of 3 keeps the leading zero byte, which would otherwise end the string.
    // Encoding goes byte by byte, so FF, which is not valid UTF-8, still becomes %FF.
    const std::vector<Case> cases = {
        {"AZaz09-._~", "AZaz09-._~"},         {"a b", "a%20b"},
        {"+&=?/#%", "%2B%26%3D%3F%2F%23%25"}, {std::string("\0\x1f\x7f", 3), "%00%1F%7F"},
        {"\xC3\xA9\xFF", "%C3%A9%FF"},        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::FormBody::encode(c.in), c.out) << c.in;
    // An empty name or value keeps its = sign.
    EXPECT_EQ(rt::FormBody().add("k", "").add("", "v").str(), "k=&=v");
}

} // namespace

namespace {

TEST(HttpClientTls, UntrustedCertificateIsRefusedBeforeAnyRequest) {
    ManualLoop m;
    TestHttpServer server(TestHttpServer::Scheme::HttpsSelfSigned);
    server.serve("/secret", {200, "should not be read"});
    rt::HttpClient client;
    std::optional<rt::HttpResponse> got;
    client.send(rt::HttpRequest::get(server.url("/secret")), [&](rt::HttpResponse r) { got = std::move(r); });
    // The same bounded wait as in the fixture, repeated because this test stands outside it.
    for (int i = 0; i < 40000 && !got; ++i) {
        m.advance(rt::HttpClient::pollIntervalMs);
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, rt::HttpError::Certificate) << got->errorText;
    EXPECT_EQ(got->status, 0);
    EXPECT_TRUE(got->body.empty());
    // No hit means that the connection was given up during the TLS handshake, before the path was
    // sent.
    EXPECT_EQ(server.hits("/secret"), 0);
}

} // namespace
