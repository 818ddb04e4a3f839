// The boot of a game wired as the entry wires it, end to end against the stand-in in this process.
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "shell/support/ServerShellTest.h"

#include <algorithm>

using orvane::MiniGame;

namespace {

class BootPipelineTest : public shell_testing::ServerShellTest {
protected:
    // The UI calls that begin with the prefix.
    std::vector<std::string> uiCalls(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& call : game->recordingUi->calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }
    // The index of the first log line holding the text; npos when none.
    std::size_t logIndex(std::string_view text) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return i;
        return std::string::npos;
    }
};

TEST_F(BootPipelineTest, BootsToReady) {
    bootGame();
    ASSERT_TRUE(runUntilReady());
    loop.advance(100);

    EXPECT_EQ(game->readyRuns, 1);
    EXPECT_EQ(logCount("MiniGameBoot    ready"), 1u);
    // The stages in their order.
    const std::size_t init = logIndex("loadInit");
    const std::size_t login = logIndex("loadLogin");
    const std::size_t logged = logIndex("loadLogged");
    const std::size_t ready = logIndex("MiniGameBoot    ready");
    EXPECT_LT(init, login);
    EXPECT_LT(login, logged);
    EXPECT_LT(logged, ready);
    // Server messages were still held when the game took over, and released after it.
    EXPECT_TRUE(game->messagesHeldAtReady);
    EXPECT_FALSE(game->polling->queuing());

    const auto progress = uiCalls("progressSplash: ");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "progressSplash: 1");
    const auto& calls = game->recordingUi->calls;
    const auto lastSplash = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
        return call.rfind("showSplash", 0) == 0 || call.rfind("hideSplash", 0) == 0;
    });
    ASSERT_NE(lastSplash, calls.rend());
    EXPECT_EQ(*lastSplash, "hideSplash");
    EXPECT_EQ(*analytics, (std::vector<std::string>{"boot/load", "boot/ready"}));

    EXPECT_EQ(memberCount(), 1);
    std::vector<std::string> paths;
    for (const Json& request : requests())
        paths.push_back(request["path"].get<std::string>());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/config/versions_light.json"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/config/config_25432.json"), paths.end());
    const Json connects = requestsTo("/connect");
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0]["fields"]["firstConnection"], "true");
}

} // namespace
