#include "orvane/minigames/MiniGameServer.h"

#include "orvane/Err.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServerLocal.h"
#include "shell/support/ServerShellTest.h"
#include "testing/runtime/native/ScriptedNetworkInfo.h"

#include <algorithm>
#include <chrono>
#include <thread>

using orvane::Err;
using orvane::RequestOptions;
using orvane::Value;
using testing_support::describe;
using testing_support::watch;

namespace {

class RestQueueTest : public shell_testing::ServerShellTest {
protected:
    // Logging in belongs here and not in a constructor: a fatal failure in SetUp keeps the test
    // body from running. The log is cleared last, so the tests count only their own requests.
    void SetUp() override {
        game = makeServerGame();
        login(*game);
        requests(true);
    }
    std::size_t blinks() const {
        const auto& calls = game->recordingUi->calls;
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), "showNetworkError"));
    }
    // A little more time, real and on the manual clock, so that a stray request would show.
    void linger(int turns = 300) {
        for (int i = 0; i < turns; ++i) {
            loop.advance(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    // A request without fields throws, while one without a counter gives an empty string.
    static std::string qidOf(const Json& request) { return request.at("fields").value("qid", ""); }
};

TEST_F(RestQueueTest, PostsGoOutOneAtATimeInCallOrderWithConsecutiveCounters) {
    fail({{"path", "/load"}, {"mode", "delay"}, {"ms", "200"}});
    auto first = watch(game->server->post("/load"));
    auto second = watch(game->server->post("/load"));
    auto third = watch(game->server->post("/load"));
    // The second waits for the first reply.
    ASSERT_TRUE(runUntil([&] { return requestsTo("/load").size() == 1; }));
    // 100 turns sleep for at least 30 ms in all, meant to end well inside the 200 ms the server
    // holds back the first answer.
    linger(100);
    EXPECT_FALSE(first->settled());
    EXPECT_EQ(requestsTo("/load").size(), 1u);
    ASSERT_TRUE(runUntil([&] { return third->settled(); }));
    ASSERT_TRUE(first->value && second->value && third->value);
    const Json sent = requestsTo("/load");
    ASSERT_EQ(sent.size(), 3u);
    // The login has already used the counter, so its starting value is left open and only the
    // steps of one are checked.
    const long n = std::stol(qidOf(sent[0]));
    EXPECT_EQ(qidOf(sent[1]), std::to_string(n + 1));
    EXPECT_EQ(qidOf(sent[2]), std::to_string(n + 2));
}

TEST_F(RestQueueTest, OfflineNothingIsSentAndTheBlinkShowsOnce) {
    networkInfo->scriptChange(false, false);
    loop.flush();
    auto reply = settle(game->server->post("/load"));
    ASSERT_TRUE(reply->reason);
    // The post is rejected, not kept for later, and the request log stays empty.
    EXPECT_EQ(describe(*reply->reason), "network.notConnected|null");
    linger(50);
    EXPECT_TRUE(requestsTo("/load").empty());
    EXPECT_EQ(blinks(), 1u);
}

TEST_F(RestQueueTest, AFailedSendIsRetriedWithItsCounterAndTheBlinkFollowsTheLastAttempt) {
    // Two scripted failures use up the first send and its one retry, so the post is rejected after
    // two sends.
    fail({{"path", "/load"}, {"mode", "http500"}, {"count", "2"}});
    auto reply = watch(game->server->post("/load", nullptr, RequestOptions::create().retryDelay(1000)));
    ASSERT_TRUE(runUntil([&] { return requestsTo("/load").size() == 1; }));
    // The first failure waits for the retry, without a blink.
    linger(500);
    EXPECT_EQ(requestsTo("/load").size(), 1u);
    EXPECT_EQ(blinks(), 0u);
    ASSERT_TRUE(runUntil([&] { return reply->settled(); }));
    ASSERT_TRUE(reply->reason);
    EXPECT_EQ(reply->reason->message(), Err::REQUEST_FAILED);
    const Json sent = requestsTo("/load");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(qidOf(sent[0]), qidOf(sent[1]));
    EXPECT_EQ(blinks(), 1u);
}

TEST_F(RestQueueTest, ADroppedAnswerIsAskedForAgainAndTheActionIsHeldOnce) {
    fail({{"path", "/save"}, {"mode", "drop"}});
    const Value action = Value::array({{{"_a", "level/start"}, {"_d", 1700000000000.0}, {"_t", 3}, {"level", "1"}}});
    auto reply = settle(game->server->post("/save", Value{{"actions", action.dump()}, {"dataTime", 0}}));
    ASSERT_TRUE(reply->value) << describe(*reply->reason);
    const Json sent = requestsTo("/save");
    ASSERT_EQ(sent.size(), 2u);
    // The answer was lost, not the request, so the server may already have stored the action.
    // Sending again under the same counter must leave a single stored action, as checked below.
    EXPECT_EQ(qidOf(sent[0]), qidOf(sent[1]));
    const Json stored = record(*game->member->me()->memberId)["storedActions"];
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["_a"], "level/start");
}

TEST_F(RestQueueTest, OnlyRetryEligibleErrorsAreRetried) {
    struct Row {
        const char* code;
        bool succeeds;
        std::size_t sends;
    };
    // Each error is scripted once. The first code is retried and succeeds on the second send; the
    // other is final after one send and reaches the caller unchanged.
    const Row rows[] = {{"serverIsLoading", true, 2}, {"save.refused", false, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        requests(true);
        fail({{"path", "/load"}, {"mode", "error"}, {"code", row.code}});
        auto reply = settle(game->server->post("/load"));
        ASSERT_TRUE(reply->settled());
        EXPECT_EQ(bool(reply->value), row.succeeds);
        if (!row.succeeds) {
            EXPECT_EQ(reply->reason->message(), row.code);
        }
        EXPECT_EQ(requestsTo("/load").size(), row.sends);
    }
    // An error the server itself answers with is no network failure, so neither row makes the
    // blink show.
    EXPECT_EQ(blinks(), 0u);
}

TEST_F(RestQueueTest, AnExpiredSessionLogsInAgainBeforeTheSameRequestIsSentAgain) {
    expire(*game->member->me()->sid);
    auto reply = settle(game->server->post("/load"));
    ASSERT_TRUE(reply->value) << describe(*reply->reason);
    const Json sent = requests();
    // The failed request, the new login, then the same request again under its old counter. The
    // caller sees only the final success.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["path"], "/load");
    EXPECT_EQ(sent[1]["path"], "/connect");
    EXPECT_FALSE(sent[1]["fields"].contains("firstConnection"));
    EXPECT_EQ(sent[2]["path"], "/load");
    EXPECT_EQ(qidOf(sent[0]), qidOf(sent[2]));
}

TEST_F(RestQueueTest, EqualOnceRequestsShareOneSend) {
    const auto once = RequestOptions::create().once(true);
    // A null field does not count in the comparison, so this equals the next post; a different
    // value for "k" makes a separate request.
    auto first = game->server->post("/load", Value{{"k", 1}, {"none", nullptr}}, once);
    auto second = game->server->post("/load", Value{{"k", 1}}, once);
    auto other = game->server->post("/load", Value{{"k", 2}}, once);
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first == other);
    // Waiting for the last post is enough: posts go out in call order, so the shared one has been
    // sent by then. Two sends for three calls show the sharing.
    auto done = settle(other);
    ASSERT_TRUE(done->value);
    EXPECT_EQ(requestsTo("/load").size(), 2u);
    // Once settled, an equal request goes out again.
    settle(game->server->post("/load", Value{{"k", 1}}, once));
    EXPECT_EQ(requestsTo("/load").size(), 3u);
}

TEST_F(RestQueueTest, TheLocalServerAnswersEverythingAtOnce) {
    auto local = makeGame();
    // The game owns its server, which gets only a raw pointer back; sharing ownership both ways
    // would keep the two alive for good.
    local->server = std::make_shared<orvane::MiniGameServerLocal>(local.get());
    auto logged = settle(local->server->connection());
    ASSERT_TRUE(logged->value);
    EXPECT_EQ(local->member->me()->memberId, "1");
    auto queued = settle(local->server->post("/save", Value{{"a", 1}}));
    ASSERT_TRUE(queued->value);
    EXPECT_EQ(*queued->value, Value::object());
    auto report = settle(local->server->reportError(Value{{"title", "t"}}));
    // Unlike a post, which resolves with an empty object, an error report is rejected here as not
    // connected.
    ASSERT_TRUE(report->reason);
    EXPECT_EQ(report->reason->message(), Err::NETWORK_NOT_CONNECTED);
}

} // namespace
