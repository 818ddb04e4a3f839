/*
 * Runs RemoteFolder against a local HTTP server and checks sharing, retries, timeouts, cancelling,
 * queueing and the making of addresses. A test sets up the server's replies, builds a folder from
 * remote() and watches the promise a load returns. Because the server answers in real time,
 * runUntil advances the loop's clock while it sleeps briefly; a test of the clock itself calls
 * loop.advance. Request counts and queries are then read back from the server.
 */
#include "LoadingTesting.h"

#include "common/TestHttpServer.h"
#include "orvane/loading/RemoteFolder.h"

using loading_testing::describe;
using loading_testing::LoadingTest;
using loading_testing::watch;
using orvane::Asset;
using orvane::AssetFolderOptions;
using orvane::RemoteFolder;
using orvane::Value;
using testing_support::TestHttpServer;

namespace {

class RemoteFolderTest : public LoadingTest {
protected:
    // The address ends with a slash, so file names are appended without one. Tests change the
    // returned options before they build the folder from them.
    AssetFolderOptions remote() const {
        AssetFolderOptions options;
        options.url = server.url("/");
        return options;
    }

    // GoogleTest builds a new fixture for each test, so request counts start from zero and paths
    // can be reused between tests.
    TestHttpServer server;
};

TEST_F(RemoteFolderTest, TwoPendingLoadsShareOneDownloadAndALaterLoadDownloadsAgain) {
    server.serve("/data/a.json", TestHttpServer::Reply(200, R"({"a":1})", 50));
    RemoteFolder folder(remote());
    auto first = folder.load("data/a.json");
    // The loop hasn't run since the first call, so that load is still pending and the same promise
    // comes back.
    auto second = folder.load("data/a.json");
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(folder.isLoading("data/a.json"));
    auto outcome = watch(second);
    ASSERT_TRUE(runUntil(outcome));
    // The streamed message is evaluated only when the assertion fails; the load has settled by
    // then, so there is a reason to describe.
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ(outcome->value->value(), (Value{{"a", 1}}));
    EXPECT_EQ(server.hits("/data/a.json"), 1);
    EXPECT_FALSE(folder.isLoading("data/a.json"));

    // Once settled, a load is forgotten: the same name is fetched again, not answered from memory,
    // and the count rises to 2.
    auto again = watch(folder.load("data/a.json"));
    ASSERT_TRUE(runUntil(again));
    EXPECT_TRUE(again->value);
    EXPECT_EQ(server.hits("/data/a.json"), 2);
}

TEST_F(RemoteFolderTest, OnlyA2xxAnswerIsContentAndFailuresAreTriedOnceMore) {
    struct Case {
        int status;
        bool retry;
        int hits;
        bool loaded;
    };
    // A 403 is final and is asked for once even with retry on, while 404, 500 and 302 are asked
    // for twice. The redirect isn't followed; it counts as a failure like the others.
    const Case cases[] = {
        {200, true, 1, true},  {403, true, 1, false},  {404, true, 2, false},
        {500, true, 2, false}, {500, false, 1, false}, {302, true, 2, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << (c.retry ? " with retry" : " without retry"));
        // Each case has a path of its own, so the hits counted belong to that case alone.
        const std::string path = "/status/" + std::to_string(n++) + ".txt";
        server.serve(path, TestHttpServer::Reply(c.status, "body"));
        AssetFolderOptions options = remote();
        options.retry = c.retry;
        RemoteFolder folder(options);
        auto outcome = watch(folder.load(path.substr(1)));
        ASSERT_TRUE(runUntil(outcome));
        EXPECT_EQ(server.hits(path), c.hits);
        if (c.loaded) {
            ASSERT_TRUE(outcome->value);
            EXPECT_EQ(outcome->value->text(), "body");
        } else {
            ASSERT_TRUE(outcome->reason);
            EXPECT_EQ(describe(*outcome->reason), "load.fileFailed|" + server.url(path));
        }
    }
}

TEST_F(RemoteFolderTest, AnUnreachableServerFailsAfterTheRetry) {
    // The inner block ends the server's life and only its address outlives it, so the load meets a
    // port where the server no longer listens.
    std::string address;
    {
        TestHttpServer gone;
        address = gone.url("/");
    }
    AssetFolderOptions options;
    options.url = address;
    RemoteFolder folder(options);
    auto outcome = watch(folder.load("a.json"));
    ASSERT_TRUE(runUntil(outcome));
    ASSERT_TRUE(outcome->reason);
    EXPECT_EQ(describe(*outcome->reason), "load.fileFailed|" + address + "a.json");
}

TEST_F(RemoteFolderTest, AQueryKeepsTheExtensionAndReachesTheServer) {
    server.serve("/data/a.json", {200, "[1,2]"});
    RemoteFolder folder(remote());
    // The dot in the query must not make this a .png: the content is parsed as JSON. The server
    // files the request under the path alone and keeps the query apart.
    auto outcome = watch(folder.load("data/a.json?t=x.png"));
    ASSERT_TRUE(runUntil(outcome));
    ASSERT_TRUE(outcome->value);
    EXPECT_EQ(outcome->value->value(), Value::array({1, 2}));
    EXPECT_EQ(server.received("/data/a.json").at(0).query, "t=x.png");
}

TEST_F(RemoteFolderTest, ASilentServerTimesOutOnTheLoopClock) {
    server.serve("/slow.json", TestHttpServer::Reply(200, "{}", 60000));
    AssetFolderOptions options = remote();
    options.timeout = 7000;
    RemoteFolder folder(options);
    auto outcome = watch(folder.load("slow.json"));
    // These are milliseconds of the loop's clock, so the test doesn't wait seven real seconds. One
    // short of the limit the load is still pending; the next one ends it and frees its place in
    // the queue.
    loop.advance(6999);
    EXPECT_FALSE(outcome->settled());
    EXPECT_TRUE(folder.isLoading("slow.json"));
    loop.advance(1);
    ASSERT_TRUE(settle(outcome));
    ASSERT_TRUE(outcome->reason);
    EXPECT_EQ(describe(*outcome->reason), "load.fileFailed|" + server.url("/slow.json"));
    EXPECT_FALSE(folder.isLoading("slow.json"));
    EXPECT_EQ(folder.queue().loadingCount(), 0u);

    // The setter governs later loads only; 0 waits for ever.
    folder.setTimeout(0);
    auto patient = watch(folder.load("slow.json"));
    // Far past the 7000 the folder was built with, so the former limit would show if it still
    // applied.
    loop.advance(100000);
    EXPECT_FALSE(patient->settled());
}

TEST_F(RemoteFolderTest, CancelRejectsWithCancelledAndTheLateAnswerChangesNothing) {
    server.serve("/a.txt", TestHttpServer::Reply(200, "late", 30));
    RemoteFolder folder(remote());
    auto outcome = watch(folder.load("a.txt"));
    // Waits until the request has reached the server, so that the cancel meets a download under
    // way.
    runUntil([&] { return server.hits("/a.txt") == 1; });
    folder.cancel("a.txt");
    // The name is free at once, before the loop delivers the rejection.
    EXPECT_FALSE(folder.isLoading("a.txt"));
    ASSERT_TRUE(settle(outcome));
    ASSERT_TRUE(outcome->reason);
    // The reason is a plain text, unlike the failures elsewhere, which are compared as a code with
    // an address.
    EXPECT_TRUE(outcome->reason->isText());
    EXPECT_EQ(outcome->reason->text(), "cancelled");
    EXPECT_EQ(folder.queue().loadingCount(), 0u);

    // The same name can be loaded again at once. Waiting for this load also gives the first answer
    // time to arrive, which must not give the cancelled outcome a value.
    auto fresh = watch(folder.load("a.txt"));
    ASSERT_TRUE(runUntil(fresh));
    ASSERT_TRUE(fresh->value);
    EXPECT_EQ(fresh->value->text(), "late");
    EXPECT_FALSE(outcome->value) << "the cancelled load stays cancelled";
    folder.cancel("never-asked.txt"); // nothing pending: nothing happens
}

TEST_F(RemoteFolderTest, LoadAllKeysTheContentsByUriAndFailsWithTheFirstFailure) {
    server.serve("/a.json", {200, R"({"a":1})"});
    server.serve("/b.txt", {200, "bee"});
    RemoteFolder folder(remote());
    auto all = watch(folder.loadAll({"a.json", "b.txt"}));
    ASSERT_TRUE(runUntil(all));
    ASSERT_TRUE(all->value);
    ASSERT_EQ(all->value->size(), 2u);
    EXPECT_EQ(all->value->at("a.json").value(), (Value{{"a", 1}}));
    EXPECT_EQ(all->value->at("b.txt").text(), "bee");

    // One failure is enough to reject the whole, and the reason names the file that failed
    // although the other one is there.
    auto failing = watch(folder.loadAll({"a.json", "missing.txt"}));
    ASSERT_TRUE(runUntil(failing));
    ASSERT_TRUE(failing->reason);
    EXPECT_EQ(describe(*failing->reason), "load.fileFailed|" + server.url("/missing.txt"));
}

TEST_F(RemoteFolderTest, AtMostMaxConnectionsDownloadAtOnceTheRestWaitInOrder) {
    // Each body is its own path, so an answer given to the wrong load would show.
    for (const char* path : {"/1.txt", "/2.txt", "/3.txt"})
        server.serve(path, TestHttpServer::Reply(200, path, 20));
    AssetFolderOptions options = remote();
    options.maxConnections = 2;
    RemoteFolder folder(options);
    auto one = watch(folder.load("1.txt"));
    auto two = watch(folder.load("2.txt"));
    auto three = watch(folder.load("3.txt"));
    // Loads start within the call itself, so the counts are right before the loop runs: two
    // downloads and one waiting. The third starts once a place is free.
    EXPECT_EQ(folder.queue().loadingCount(), 2u);
    EXPECT_EQ(folder.queue().waitingCount(), 1u);
    ASSERT_TRUE(runUntil([&] { return one->settled() && two->settled() && three->settled(); }));
    ASSERT_TRUE(three->value);
    EXPECT_EQ(three->value->text(), "/3.txt");
}

TEST_F(RemoteFolderTest, AddressesPassThroughFormatUriSuffixAndFormatUrl) {
    server.serve("/v2/a_7.txt", {200, "versioned"});
    AssetFolderOptions options = remote();
    options.formatUri = [](const orvane::AssetFolder&, const std::string& uri) { return "v2/" + uri; };
    options.suffix = "?s=1";
    // Expects the suffix to be in place already: without a '?' in the address, find returns npos
    // and substr would throw.
    options.formatUrl = [](const orvane::AssetFolder&, const std::string& address) {
        return address.substr(0, address.find("a.txt")) + "a_7.txt" + address.substr(address.find('?'));
    };
    RemoteFolder folder(options);
    // The steps run in a fixed order: a.txt becomes v2/a.txt, then the server's address goes in
    // front and ?s=1 behind, and formatUrl at last turns the whole into /v2/a_7.txt?s=1.
    EXPECT_EQ(folder.addressOf("a.txt"), server.url("/v2/a_7.txt?s=1"));
    auto outcome = watch(folder.load("a.txt"));
    ASSERT_TRUE(runUntil(outcome));
    ASSERT_TRUE(outcome->value);
    EXPECT_EQ(outcome->value->text(), "versioned");
    EXPECT_EQ(server.received("/v2/a_7.txt").at(0).query, "s=1");
}

TEST_F(RemoteFolderTest, TheBaseFolderIsAbstract) {
    orvane::AssetFolder base;
    EXPECT_THROW(base.load("a"), orvane::Err);
    EXPECT_THROW(base.isLoading("a"), orvane::Err);
    EXPECT_THROW(base.cancel("a"), orvane::Err);
    // EXPECT_THROW doesn't hand over the exception, so the call is repeated to read its message.
    try {
        base.load("a");
    } catch (const orvane::Err& e) {
        EXPECT_EQ(e.message(), "abstract");
    }
}

} // namespace
