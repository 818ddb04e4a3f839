// What one client may cost the stand-in server: bodies, slow sockets, connections, nesting, kept replies,
// error reports, guesses, new members, and who may read its files.
#include "devserver/Database.h"
#include "devserver/InstallSource.h"
#include "devserver/support/RawClient.h"
#include "devserver/support/ServerHarness.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using devserver_test::errorOf;
using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::RawClient;
using devserver_test::RestClient;
using devserver_test::ServerHarness;

// The limit covers the whole body, not just the error text: report(limit) is already too large,
// because the other fields come on top.
constexpr std::size_t limit = 256 * 1024;

// The JSON body of a raw reply.
Json bodyOf(const std::string& reply) {
    // A reply without the blank line after its head gives null, and a body that cannot be parsed
    // gives a discarded value instead of an exception. Either one then fails the caller's
    // comparison.
    const std::size_t at = reply.find("\r\n\r\n");
    return at == std::string::npos ? Json() : Json::parse(reply.substr(at + 4), nullptr, false);
}

std::string report(std::size_t bytes) {
    return RestClient::form({{"method", "POST"}, {"title", "Report"}, {"error", std::string(bytes, 'e')}});
}

// Chunk sizes are written in hexadecimal and a chunk of size 0 ends the body. For example, 10000
// bytes in chunks of 4096 go out as sizes 1000, 1000 and 710.
std::string chunked(const std::string& path, const std::string& body, std::size_t chunk) {
    std::string out = "POST " + path +
                      " HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                      "Transfer-Encoding: chunked\r\n\r\n";
    for (std::size_t at = 0; at < body.size(); at += chunk) {
        const std::string piece = body.substr(at, chunk);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        out += size + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// A file that cannot be examined gives -1, which no set of permission bits equals, so a missing
// file fails the check.
int modeOf(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST(Limits, EveryBodyUpToTheLimitIsTakenWhateverItsForm) {
    ServerHarness server([](devserver::Settings& s) { s.maxBodyBytes = limit; });
    MemberClient m(server.rest());
    const std::string big(100 * 1024, 'x');
    EXPECT_EQ(m.save({{"big", big}}, nullptr), Json({{"data", Json::object()}}));
    EXPECT_EQ(server.record(m.memberId())["data"]["big"], big);

    EXPECT_EQ(Json::parse(server.rest().post("/rest/log/error", report(150 * 1024)).second),
              Json({{"data", Json::object()}}));
    RawClient raw(server.port());
    ASSERT_TRUE(raw.send(chunked("/rest/log/error", report(100 * 1024), 4096)));
    EXPECT_EQ(bodyOf(raw.readReply()), Json({{"data", Json::object()}}));
    httplib::Client gzip("127.0.0.1", server.port());
    gzip.set_compress(true);
    const auto res = gzip.Post("/rest/log/error", report(200 * 1024), "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(Json::parse(res->body), Json({{"data", Json::object()}}));
    // Counts the plain, chunked and gzip reports of 150, 100 and 200 KB. Checking the stored
    // length also shows that none was cut below 100 KB.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM error_reports WHERE length(error) >= 100 * 1024"), 3);
}

TEST(Limits, ABodyPastTheLimitIsRefusedWhileItArrives) {
    ServerHarness server([](devserver::Settings& s) { s.maxBodyBytes = limit; });
    const std::string tooLarge = R"({"error":{"message":"request.tooLarge"}})";
    struct Case {
        const char* name;
        std::string request;
    };
    // About 1.6 MB, some six times the limit, so most of the chunks are still to come when the
    // limit is passed.
    const std::string body = report(100 * 16 * 1024);
    const Case cases[] = {
        {"a declared length", RawClient::post("/rest/log/error", report(limit))},
        {"a hundred chunks", chunked("/rest/log/error", body, 16 * 1024)},
        {"chunks on a path nobody serves", chunked("/nowhere", body, 16 * 1024)},
    };
    for (const Case& c : cases) {
        RawClient raw(server.port());
        // The server stops reading at the limit; the rest is sent while the reply is read.
        std::thread sending([&] { raw.send(c.request); });
        const std::string reply = raw.readReply();
        EXPECT_TRUE(raw.closedByServer()) << c.name;
        // Joined only after the server has closed the connection, because until then the sender
        // may be blocked on a full socket.
        sending.join();
        EXPECT_EQ(bodyOf(reply).dump(), tooLarge) << c.name;
    }
    // 8 MB that travel as a few kilobytes of gzip: the decoded size counts.
    httplib::Client gzip("127.0.0.1", server.port());
    gzip.set_compress(true);
    const auto res = gzip.Post("/rest/log/error", report(8 << 20), "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, tooLarge);

    EXPECT_EQ(server.count("SELECT COUNT(*) FROM error_reports"), 0);
    // An ordinary report is still taken after all the refusals, so they did not harm the server.
    EXPECT_EQ(server.rest().call("POST", "/log/error", {{"title", "after"}}), Json({{"data", Json::object()}}));
}

TEST(Limits, SlowClientsHoldNoThreadAndMissTheirDeadline) {
    ServerHarness server([](devserver::Settings& s) {
        s.threads = 4;
        s.requestReadMs = 2000;
    });
    std::vector<std::unique_ptr<RawClient>> slow;
    // Ten unfinished requests for each of the four workers. If a waiting connection held a worker,
    // the normal client below would get no answer.
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawClient>(server.port()));
        slow.back()->send("POST /rest/connect HTTP/1.1\r\n");
    }
    // One header line at a time, for as long as the normal client needs.
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        while (!done) {
            for (auto& c : slow)
                c->send("X-Slow: 1\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    MemberClient m(server.rest());
    const Json saved = m.save({{"a", 1}}, nullptr);
    // Set only after the normal client has its reply, so the slow connections were kept busy all
    // the time it was served.
    done = true;
    trickle.join();
    EXPECT_EQ(saved, Json({{"data", Json::object()}}));
    EXPECT_EQ(server.record(m.memberId())["data"], Json({{"a", 1}}));
    // None of these heads was ever finished with a blank line, so it is the two-second read limit
    // that closes them.
    for (auto& c : slow)
        EXPECT_TRUE(c->closedByServer());
}

TEST(Limits, APeerGetsSoManyConnectionsAndOthersStillGetTheirs) {
    ServerHarness server([](devserver::Settings& s) { s.maxConnectionsPerPeer = 4; });
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(std::make_unique<RawClient>(server.port(), "127.0.0.2"));
    RawClient fifth(server.port(), "127.0.0.2");
    EXPECT_TRUE(fifth.closedByServer());
    // This client comes from another address, so it gets in while the first address holds all four
    // of its places.
    EXPECT_NO_THROW(MemberClient{server.rest()});
    // A held connection still works.
    ASSERT_TRUE(held[0]->send(RawClient::post("/rest/log/error", "method=POST&title=held")));
    EXPECT_EQ(bodyOf(held[0]->readReply()), Json({{"data", Json::object()}}));
}

TEST(Limits, APeerNeverTakesEveryWorker) {
    ServerHarness server([](devserver::Settings& s) { s.threads = 4; });
    MemberClient m(server.rest());
    // Requests answered only after a while hold a worker each: three of the four are the peer's share.
    const auto [status, body] = server.rest().post(
        "/_test/fail", RestClient::form({{"path", "/log/error"}, {"mode", "delay"}, {"ms", "3000"}, {"count", "4"}}));
    ASSERT_EQ(status, 200) << body;
    std::vector<std::unique_ptr<RawClient>> holding;
    for (int i = 0; i < 4; ++i) {
        holding.push_back(std::make_unique<RawClient>(server.port(), "127.0.0.2"));
        holding.back()->send(RawClient::post("/rest/log/error", "method=POST&title=held"));
    }
    // Three are being answered (each is noted before its delay), the fourth waits for the peer's share.
    const auto noted = [&] {
        const Json requests = Json::parse(server.rest().get("/_test/requests").second);
        return std::count_if(requests.begin(), requests.end(), [](const Json& r) { return r["path"] == "/log/error"; });
    };
    // Waits up to about five seconds, but stops once three requests are noted, well within their
    // three-second delay.
    for (int i = 0; i < 1000 && noted() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Exactly three: the fourth is connected but has not reached a worker. That leaves one of the
    // four workers free for the save that follows.
    ASSERT_EQ(noted(), 3);
    EXPECT_EQ(m.save({{"a", 1}}, nullptr), Json({{"data", Json::object()}}));
    // Served while every one of the peer's requests was still held.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM error_reports"), 0);
    // Reading the replies waits out the delays. The fourth request is answered as well, so going
    // over the share means waiting, not being refused.
    for (auto& c : holding)
        EXPECT_EQ(bodyOf(c->readReply()), Json({{"data", Json::object()}}));
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM error_reports"), 4);
}

TEST(Limits, JsonOnEveryRouteIsReadWithinTheDepthLimit) {
    ServerHarness server;
    // The brackets balance, so this is well-formed JSON and only its depth can be the reason to
    // refuse it.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    for (const char* path : {"/_test/graph/user", "/_test/graph/apprequest", "/_test/tracked/source"})
        EXPECT_EQ(server.rest().post(path, deep, "application/json").first, 400) << path;
    MemberClient m(server.rest());
    EXPECT_EQ(errorOf(m.request("POST", "/save", {{"data", "{\"a\":" + deep + "}"}})), "request.invalidData");
    // A normal body on the same route is accepted, so the 400 above was about the nesting.
    EXPECT_EQ(server.rest().post("/_test/graph/user", R"({"id":"1","token":"t"})", "application/json").first, 200);
}

TEST(Limits, WhatTheServerKeepsStaysBounded) {
    ServerHarness server([](devserver::Settings& s) {
        s.maxErrorReportBytes = 64 * 1024;
        s.errorReports = {3, 3600};
        s.editorGuesses = {5, 3600};
        s.newMembers = {3, 3600};
    });
    // Kept replies: the latest few of a session.
    MemberClient m(server.rest());
    for (int i = 0; i < 300; ++i)
        m.request("GET", "/polling");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM replies"), server.settings().keptReplies);
    EXPECT_EQ(m.repeat(), Json({{"data", Json::object()}}));

    // Error reports: their size, and how many a peer sends.
    const auto logError = [&](std::size_t bytes) {
        return errorOf(Json::parse(server.rest().post("/rest/log/error", report(bytes)).second));
    };
    // One KB over the limit set above. This refusal does not use up the allowance, since three
    // more reports are still taken afterwards.
    EXPECT_EQ(logError(65 * 1024), "log.tooLarge");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(logError(10), "");
    EXPECT_EQ(logError(10), "log.tooMany");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM error_reports"), 3);

    // Guesses of the editor credential: after five failures even the right one waits; another peer does not.
    const auto editor = [&](const std::string& c) { return server.rest().call("POST", "/connect", {{"c", c}}); };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(errorOf(editor("guess-" + std::to_string(i))), "connect.badLogin");
    EXPECT_EQ(errorOf(editor("guess-5")), "connect.tooManyGuesses");
    EXPECT_EQ(errorOf(editor(ServerHarness::editorCredential)), "connect.tooManyGuesses");
    RawClient other(server.port(), "127.0.0.2");
    other.send(RawClient::post("/rest/connect", std::string("method=POST&c=") + ServerHarness::editorCredential));
    EXPECT_TRUE(bodyOf(other.readReply())["data"]["sid"].is_string());

    // New members: `m` was the first of three.
    MemberClient second(server.rest());
    MemberClient third(server.rest());
    EXPECT_EQ(errorOf(server.rest().call("POST", "/connect", {{"deviceId", "d"}})), "connect.tooManyMembers");
    // Logging in with an existing code creates no member, so it still works once the allowance for
    // new ones is spent.
    EXPECT_EQ(MemberClient(server.rest(), m.code()).memberId(), m.memberId());
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM members"), 3);
}

TEST(Limits, TheInstallSourceLogKeepsTheLatestRequestsAndAnyBytes) {
    devserver::InstallSource page;
    // With 100 requests more than the log keeps, dev-0 to dev-99 are pushed out and dev-100
    // becomes the oldest entry.
    for (std::size_t i = 0; i < devserver::InstallSource::maxLoggedRequests + 100; ++i)
        page.page("pwk.playstore", "dev-" + std::to_string(i), "linux");
    const Json logged = page.requests();
    ASSERT_EQ(logged.size(), devserver::InstallSource::maxLoggedRequests);
    EXPECT_EQ(logged[0]["id"], "dev-100");

    ServerHarness server;
    EXPECT_EQ(server.rest().get("/en/mobile/tracked.php?app=a&id=%FF%FE&os=x").first, 200);
    const auto [status, body] = server.rest().get("/_test/tracked/requests");
    EXPECT_EQ(status, 200);
    // The bytes FF and FE are not valid UTF-8 and could not be written as JSON. Each comes back as
    // the replacement character U+FFFD, whose UTF-8 form is EF BF BD.
    EXPECT_EQ(Json::parse(body)[0]["id"], "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Limits, TheDatabaseFilesAreTheOwnersOnly) {
    testing_support::TempDir dir;
    const std::filesystem::path old = dir.path() / "old.sqlite";
    std::ofstream(old).close();
    // The file exists and is readable by others before the database opens it, so the check covers
    // tightening an old file and not only creating a new one.
    std::filesystem::permissions(old, std::filesystem::perms(0644));
    { devserver::Database db(old); }
    EXPECT_EQ(modeOf(old), 0600);

    ServerHarness server;
    MemberClient m(server.rest());
    m.save({{"a", 1}}, nullptr);
    const std::string db = server.settings().dbPath.string();
    // Checked while the server is running, because SQLite normally removes the -wal and -shm files
    // when the last connection closes.
    for (const std::string& file : {db, db + "-wal", db + "-shm"})
        EXPECT_EQ(modeOf(file), 0600) << file;
}

} // namespace
