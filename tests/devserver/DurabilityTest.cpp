/*
 * Checks what the server still holds after heavy load and after being killed, and what its command
 * line prints and returns. The load test drives a ServerHarness from many threads, while the crash
 * and command tests run the program through ChildServer and judge it by its output and exit
 * status. Both storage tests note an action only once its reply has come back, join their threads,
 * and then compare the notes with the member's stored record. numbered and storedSeqs are the two
 * ends of that comparison.
 */
#include "common/TempDir.h"
#include "devserver/Database.h"
#include "devserver/support/ChildServer.h"
#include "devserver/support/ServerHarness.h"

#include "runtime/random/Random.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <set>
#include <sys/wait.h>
#include <thread>

namespace {

using devserver_test::ChildServer;
using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::RestClient;
using devserver_test::ServerHarness;

// The date stays distinct across clients: client 2 with seq 5 gives 2000005. The blocks of a
// million do not overlap while seq is below 1000000, as it is in both tests. The same pair gives
// an identical action again, which putting one back relies on.
Json numbered(std::int64_t client, std::int64_t seq) {
    return {{"_a", "booster/use"}, {"_d", client * 1000000 + seq}, {"_t", 3}, {"type", "bomb"}, {"seq", seq}};
}

// Gives the distinct numbers and, through total, the raw count of stored actions. The set alone
// would hide a duplicate: 4, 5, 5 gives a set of two but a total of 3.
std::set<std::int64_t> storedSeqs(const Json& record, std::size_t& total) {
    std::set<std::int64_t> seqs;
    total = record["storedActions"].size();
    for (const Json& a : record["storedActions"])
        seqs.insert(a["seq"].get<std::int64_t>());
    return seqs;
}

// 50 clients save and act at once for a bounded time, retrying some requests with the same qid and putting
// some actions back into a later save, as after lost replies.
TEST(Load, EveryAcknowledgedActionIsStoredExactlyOnce) {
    ServerHarness server;
    constexpr int clients = 50;
    constexpr int maxSaves = 25;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    struct Outcome {
        std::string memberId;
        std::set<std::int64_t> acknowledged;
        std::int64_t lastCounter = -1;
        std::string failure;
    };
    // Sized before the first thread starts and not resized later, so each thread's reference to
    // its own element stays valid and needs no lock. The main thread reads them after the joins.
    std::vector<Outcome> outcomes(clients);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            Outcome& out = outcomes[static_cast<std::size_t>(c)];
            try {
                rt::Random random(static_cast<std::uint64_t>(c) + 1);
                MemberClient m(server.rest());
                out.memberId = m.memberId();
                m.save({{"counter", 0}}, nullptr);
                out.lastCounter = 0;
                for (std::int64_t seq = 1; seq <= maxSaves && std::chrono::steady_clock::now() < deadline; ++seq) {
                    Json actions = Json::array({numbered(c, seq)});
                    // Sequence 1 has no predecessor to put back. At seq 4 the list may become 3,
                    // 4, although 3 was acknowledged a round earlier and has to stay stored once.
                    if (seq > 1 && random.next() < 0.3)
                        actions.insert(actions.begin(), numbered(c, seq - 1)); // put back after a lost reply
                    Json reply = m.save({{"counter", seq}}, actions);
                    if (random.next() < 0.3)
                        reply = m.repeat(); // a retry with the same qid
                    if (reply.contains("error")) {
                        out.failure = reply.dump();
                        return;
                    }
                    for (const Json& a : actions)
                        out.acknowledged.insert(a["seq"].get<std::int64_t>());
                    out.lastCounter = seq;
                }
            } catch (const std::exception& e) {
                // An exception leaving a thread function would end the whole test program, so its
                // text is kept and asserted on the main thread.
                out.failure = e.what();
            }
        });
    }
    for (std::thread& t : threads)
        t.join();

    std::size_t totalActions = 0;
    for (const Outcome& out : outcomes) {
        ASSERT_EQ(out.failure, "") << out.memberId;
        ASSERT_FALSE(out.acknowledged.empty());
        const Json record = server.record(out.memberId);
        std::size_t stored = 0;
        // Equal sets rule out lost and foreign actions; the count after it rules out one stored
        // twice.
        EXPECT_EQ(storedSeqs(record, stored), out.acknowledged) << out.memberId;
        EXPECT_EQ(stored, out.acknowledged.size()) << out.memberId;
        EXPECT_EQ(record["data"]["counter"], out.lastCounter);
        totalActions += stored;
    }
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM actions"), static_cast<std::int64_t>(totalActions));
}

// The program killed in the middle of a burst of saves keeps every save it had answered.
TEST(Crash, AKilledServerKeepsEverySaveItAcknowledged) {
    testing_support::TempDir dir;
    const auto content = dir.path() / "content";
    std::filesystem::create_directories(content / "config");
    std::filesystem::copy_file(ServerHarness::sourceRoot() / "content" / "config" / "config.json",
                               content / "config" / "config.json");
    const std::string db = (dir.path() / "crash.sqlite").string();
    // Port 0 lets the system pick a free port, which child.port() gives to the client. Both starts
    // use the same arguments and so the same database.
    const std::vector<std::string> args = {"--port", "0", "--content", content.string(), "--db", db};

    std::string memberId;
    std::set<std::int64_t> acknowledged;
    std::int64_t lastCounter = 0;
    {
        ChildServer child(args);
        const RestClient rest(child.port());
        MemberClient m(rest);
        memberId = m.memberId();
        std::mutex lock;
        std::atomic<int> acks{0};
        // Runs beside the main thread so that the kill can land while a save is under way. Each
        // save waits for its reply, so at most one is unanswered at that moment.
        std::thread burst([&] {
            try {
                for (std::int64_t seq = 1; seq < 100000; ++seq) {
                    const Json reply = m.save({{"counter", seq}}, Json::array({numbered(0, seq)}));
                    if (reply.contains("error"))
                        return;
                    // The number is noted before acks rises, so 40 acks mean that at least 40
                    // numbers are in the set.
                    std::lock_guard guard(lock);
                    acknowledged.insert(seq);
                    lastCounter = seq;
                    ++acks;
                }
            } catch (const std::exception&) {
                // the connection died with the server
            }
        });
        while (acks < 40)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // SIGKILL cannot be caught, so no closing code of the server runs and only what was
        // already written can survive.
        const int status = child.stop(SIGKILL);
        // Joined before the notes are read without the lock, and before rest and m, which the
        // thread uses, go out of scope.
        burst.join();
        EXPECT_TRUE(WIFSIGNALED(status));
    }

    ChildServer again(args); // opens the database a killed server left behind
    int exitCode = -1;
    const Json record = Json::parse(ChildServer::run({"member", memberId, "--db", db}, &exitCode));
    EXPECT_EQ(exitCode, 0);
    std::size_t stored = 0;
    const std::set<std::int64_t> seqs = storedSeqs(record, stored);
    // Acknowledged saves are all there; one more may have been stored without its answer arriving.
    for (const std::int64_t seq : acknowledged)
        EXPECT_TRUE(seqs.count(seq)) << seq;
    EXPECT_LE(seqs.size(), acknowledged.size() + 1);
    EXPECT_EQ(stored, seqs.size());
    // The one unanswered save may have raised the counter, so it can be above the last noted value
    // but not below it.
    EXPECT_GE(record["data"]["counter"].get<std::int64_t>(), lastCounter);
    EXPECT_EQ(devserver::Database(db).integrityCheck(), "ok");

    const int status = again.stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Cli, ReportsCommandPrintsOneLineAReportWithTheLengthOfItsText) {
    ServerHarness server;
    server.rest().call("POST", "/log/error",
                       {{"memberId", "7"},
                        {"title", "Report on boot"},
                        {"error", std::string(1200, 'e') + "\u00e9"},
                        {"build", "1.2"},
                        {"device", "android"},
                        {"screen", "1080x1920@420"},
                        {"os", "Linux"}});
    server.rest().call("POST", "/log/error", {{"title", "Pending exception"}, {"error", "crash"}});
    const std::string db = server.settings().dbPath.string();
    server.stop();

    int code = -1;
    const std::string out = ChildServer::run({"reports", "--db", db}, &code);
    EXPECT_EQ(code, 0);
    std::vector<Json> lines;
    // Marks the start of the next line. Two lines of 10 characters each move it from 0 to 11 to
    // 22, the size of the output; without the last newline it would stay at 11 and fail the check
    // below.
    std::size_t at = 0;
    for (std::size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(Json::parse(out.substr(at, end - at)));
    EXPECT_EQ(at, out.size()) << "every report ends its line";
    ASSERT_EQ(lines.size(), 2u);
    // The length counts bytes: 1200 letters plus two for the accented one in UTF-8 make 1202, not
    // 1201.
    EXPECT_EQ(lines[0], Json({{"id", 1},
                              {"memberId", "7"},
                              {"title", "Report on boot"},
                              {"build", "1.2"},
                              {"device", "android"},
                              {"screen", "1080x1920@420"},
                              {"errorLength", 1202}}));
    EXPECT_EQ(lines[1]["title"], "Pending exception");
    EXPECT_TRUE(lines[1]["memberId"].is_null());
    EXPECT_EQ(lines[1]["errorLength"], 5);

    ChildServer::run({"reports"}, &code);
    EXPECT_EQ(code, 2) << "no database";
    ChildServer::run({"reports", "member", "1", "--db", db}, &code);
    EXPECT_EQ(code, 2);
}

// Tells the two failing exit codes apart: 1 when a well-formed command cannot be carried out, 2
// when the arguments themselves are wrong. 70000 is above the highest port, 65535.
TEST(Cli, MemberCommandAndBadUsage) {
    testing_support::TempDir dir;
    const std::string db = (dir.path() / "x.sqlite").string();
    int code = 0;
    ChildServer::run({"member", "1", "--db", db}, &code);
    EXPECT_EQ(code, 1); // no such member
    ChildServer::run({"--port", "70000"}, &code);
    EXPECT_EQ(code, 2);
    ChildServer::run({"--bogus"}, &code);
    EXPECT_EQ(code, 2);
    ChildServer::run({"--content", (dir.path() / "missing").string(), "--db", db}, &code);
    EXPECT_EQ(code, 1);
}

} // namespace
