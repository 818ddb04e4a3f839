#include "orvane/minigames/MiniGamePolling.h"

#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "shell/support/ServerShellTest.h"

#include <chrono>
#include <thread>

using orvane::Value;
using testing_support::describe;

namespace {

class PollingTest : public shell_testing::ServerShellTest {
protected:
    // Every message each filter was given, by filter name.
    void listen(const std::string& type, bool queued) {
        // The type is copied into the callback, which runs long after this call returns. It also
        // keeps a pointer to the fixture, whose map it fills.
        game->polling->registerByType(type, queued).add([this, type](const Value& m) { got[type].push_back(m); });
    }
    std::string memberId() const { return *game->member->me()->memberId; }
    // Moves the manual clock by 1 per turn and sleeps a little, so that due timers fire and the
    // network threads can finish. A linger of 1000 takes at least 0.3 seconds of real time.
    void linger(int turns) {
        for (int i = 0; i < turns; ++i) {
            loop.advance(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    std::map<std::string, std::vector<Value>> got;
};

TEST_F(PollingTest, TheBootHoldsQueuedMessagesOfTheLoginUntilReleased) {
    game = makeServerGame();
    login(*game);
    const std::string id = memberId();
    const std::string code = *game->member->me()->c;
    queueMessage(id, "payment", {{"premium", 50}});
    queueMessage(id, "packs", Json::object());

    // The first game only served to create a member. This one logs in with the same code, so the
    // messages queued for that member come with its login.
    game = makeServerGame();
    game->member->me()->c = code;
    // Both listeners must be in place before the login, since its reply already brings the
    // messages. They differ only in the queued flag: "packs" is delivered at once, "payment" waits
    // for release().
    listen("payment", true);
    listen("packs", false);
    login(*game);
    ASSERT_EQ(got["packs"].size(), 1u);
    EXPECT_EQ(got["packs"][0]["isOffline"], true);
    EXPECT_TRUE(got["payment"].empty());
    EXPECT_TRUE(game->polling->queuing());

    game->polling->release();
    ASSERT_EQ(got["payment"].size(), 1u);
    EXPECT_EQ(got["payment"][0]["isOffline"], true);
    EXPECT_EQ(got["payment"][0]["data"], (Value{{"premium", 50}}));
    // Released: the acknowledgement goes out and the server holds nothing more.
    ASSERT_TRUE(runUntil([&] { return !requestsTo("/polling").empty(); }));
    ASSERT_TRUE(runUntil([&] { return record(id)["pendingMessages"].empty(); }));
}

TEST_F(PollingTest, TheHighestIdRidesOnTheNextRequestAndReplaysAreSkipped) {
    game = makeServerGame();
    login(*game);
    listen("gift", false);
    // Replays are judged against the highest id of earlier lists, so 5 still passes after 7 in the
    // same list. The next list is measured against 7: 6 is dropped and 8 passes, which makes three
    // in all.
    game->polling->handleHttpResponse(Value::array({{{"id", 7}, {"type", "gift"}}, {{"id", 5}, {"type", "gift"}}}),
                                      false);
    EXPECT_EQ(game->polling->pid(), 7u);
    // Out of order inside one list they still pass; a later list's old ids do not.
    EXPECT_EQ(got["gift"].size(), 2u);
    game->polling->handleHttpResponse(Value::array({{{"id", 6}, {"type", "gift"}}, {{"id", 8}, {"type", "gift"}}}),
                                      false);
    ASSERT_EQ(got["gift"].size(), 3u);
    EXPECT_EQ(got["gift"][2]["id"], 8);
    // Empties the server's log, so that entry 0 below is the request made here.
    requests(true);
    settle(game->server->post("/load"));
    EXPECT_EQ(requestsTo("/load")[0]["fields"].value("pid", ""), "8");
}

TEST_F(PollingTest, AMessageInTwoRepliesIsDispatchedOnce) {
    game = makeServerGame();
    login(*game);
    listen("packs", false);
    queueMessage(memberId(), "packs");
    // Two logins both get it: a login takes every message not acknowledged.
    ASSERT_TRUE(settle(game->server->reconnection())->value);
    ASSERT_TRUE(settle(game->server->reconnection())->value);
    EXPECT_EQ(got["packs"].size(), 1u);
}

TEST_F(PollingTest, AnEmptyReplySendsNoAcknowledgement) {
    game = makeServerGame();
    login(*game);
    game->polling->release();
    requests(true);
    settle(game->server->post("/load"));
    game->polling->handleHttpResponse(Value::array(), false);
    // Long enough for an acknowledgement to become due and reach the server, had one been
    // scheduled.
    linger(1000);
    EXPECT_TRUE(requestsTo("/polling").empty());
}

TEST_F(PollingTest, MessagesOutsideTheHoldAreAcknowledgedHalfASecondLater) {
    game = makeServerGame();
    login(*game);
    game->polling->release();
    listen("message", true);
    const std::int64_t id = queueMessage(memberId(), "message", {{"text", "hi"}});
    requests(true);
    double replied = 0;
    auto reply = testing_support::watch(game->server->post("/load").then([&](const Value& v) {
        // The clock is noted at the moment the reply is handled, because runUntil may move on
        // before the test gets to look.
        replied = loop.now();
        return v;
    }));
    ASSERT_TRUE(runUntil([&] { return reply->settled(); }));
    ASSERT_EQ(got["message"].size(), 1u);
    EXPECT_FALSE(reply->value->contains("polling"));
    EXPECT_EQ(game->polling->pid(), static_cast<std::uint32_t>(id));
    // Stops one step before the acknowledgement is due. With a delay of 500, a reply at 30 and the
    // clock now at 32, it advances 497 to 529; the single step below then reaches 530.
    loop.advance(replied + orvane::MiniGamePolling::ACKNOWLEDGE_DELAY_MS - 1 - loop.now());
    // Real time for a request sent too early to reach the server, where the next check would see
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(requestsTo("/polling").empty());
    loop.advance(1);
    ASSERT_TRUE(runUntil([&] { return requestsTo("/polling").size() == 1; }));
    Json fields = requestsTo("/polling")[0]["fields"];
    EXPECT_EQ(fields["method"], "GET");
    EXPECT_EQ(fields["id"], std::to_string(id));
    ASSERT_TRUE(runUntil([&] { return record(memberId())["pendingMessages"].empty(); }));
}

TEST_F(PollingTest, ThePollingLoopAsksUntilStopped) {
    game = makeServerGame();
    login(*game);
    requests(true);
    game->polling->start(0.2);
    ASSERT_TRUE(runUntil([&] { return requestsTo("/polling").size() >= 2; }));
    game->polling->stop();
    loop.flush();
    // Counted after the stop and a flush, so the later comparison shows only what was sent once
    // the loop had been stopped.
    const std::size_t sent = requestsTo("/polling").size();
    linger(600);
    EXPECT_EQ(requestsTo("/polling").size(), sent);
    EXPECT_FALSE(game->polling->polling());
}

TEST_F(PollingTest, ASecondRegistrationKeepsTheFirstTest) {
    game = makeGame();
    // The second registration under the same name returns this filter and its own test is dropped.
    // That is why the message of type "b" goes unhandled and only the one of type "a" is counted.
    auto& first = game->polling->registerFilter("mine", [](const Value& m) { return m.value("type", "") == "a"; });
    auto& second = game->polling->registerFilter(
        "mine", [](const Value& m) { return m.value("type", "") == "b"; }, false);
    EXPECT_EQ(&first, &second);
    int calls = 0;
    first.add([&](const Value&) { ++calls; });
    game->polling->release();
    game->polling->handleHttpResponse(Value::array({{{"id", 1}, {"type", "b"}}, {{"id", 2}, {"type", "a"}}}), false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logHolds("handleMessage: unhandled message"));
    game->polling->unregister("mine");
    // Id 3 is higher than the ids before it, so it is not skipped as a replay; the count stays at
    // 1 because the filter is gone.
    game->polling->handleHttpResponse(Value::array({{{"id", 3}, {"type", "a"}}}), false);
    EXPECT_EQ(calls, 1);
}

} // namespace
