// A tutorial step's completion reaches the stand-in with the member's next save.
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameTutorial.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"
#include "shell/support/ServerShellTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shell_testing {
namespace {

class CountingAnalytics : public orvane::AnalyticsService {
public:
    void trackEvent(const std::string& category, const std::string& name, const orvane::Value&) override {
        events.push_back(category + "/" + name);
    }
    std::vector<std::string> events;
};

using TutorialSaveTest = ServerShellTest;

TEST_F(TutorialSaveTest, TwoCompletionsSendOneEventAndOneSave) {
    game = makeServerGame();
    login(*game);
    auto analytics = std::make_shared<CountingAnalytics>();
    // Added only after the login, so events sent during it are not in the list.
    game->external()->analytics()->addService(analytics);
    // Empties the server's list of requests, so a save sent during the login cannot count towards
    // the one expected below.
    requests(true);
    orvane::MiniGameTutorial tutorial(game.get());

    tutorial.complete("play");
    tutorial.complete("play");
    ASSERT_TRUE(runUntil([&] { return requestsTo("/save").size() == 1; }));
    // Three more seconds on the manual clock give a second save time to go out; the wait above
    // ends as soon as the first one arrives.
    loop.advance(3000);
    EXPECT_EQ(requestsTo("/save").size(), 1u);
    EXPECT_EQ(analytics->events, std::vector<std::string>{"tutorial/play"});
    const std::string memberId = game->member->me()->memberId.value_or("");
    // A listed request does not prove that the data is stored yet, so the record is read anew on
    // each turn until the step appears in it.
    ASSERT_TRUE(runUntil([&] { return record(memberId)["data"].contains("tutorial"); }));
    EXPECT_EQ(record(memberId)["data"]["tutorial"], (Json{{"play", 1}}));
}

} // namespace
} // namespace shell_testing
