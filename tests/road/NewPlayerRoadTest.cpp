// A new player's first minutes: the privacy prompt, the opening story, the main screen's introduction
// to the first task, its level previewed and played to its win by dragging gems (the tutorial's guided moves first,
// then the moves the game's hint shows), the coins and the final tap, and back on the main screen
// with the next level offered; the stand-in then holds the level's success, its score and the coins.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(NewPlayerRoad, FromThePrivacyPromptToTheFirstLevelWonAndItsCoinsOnTheServer) {
    road::GameData data;
    std::int64_t premium = 0;
    road::play(data, [&](road::Player& player) {
        // The first screen: the privacy prompt in the player's language.
        road::waitForPrivacyPrompt(player);
        player.expectScreen("road_new_player_privacy");
        road::acceptPrivacy(player);
        road::readStory(player);
        road::followIntroduction(player, 1);
        player.expectScreen("road_new_player_preview");
        road::playFromPreview(player);

        // The tutorial's first step: the board at rest, the guided swap's advice shown.
        player.waitForText(player.text("tutorial.game.match3"));
        player.expectScreen("road_new_player_tutorial");

        ASSERT_EQ(road::playHints(player), road::LevelEnd::won);
        road::endWonLevel(player);

        // The task list shows the first task's progress; closed, the main screen shows the coins.
        player.waitForText(player.text("tasks.title"));
        player.waitForText("1/2");
        player.closeDialog();
        int frames = 0;
        player.waitUntil("the coins on the server", [&] {
            // The save goes 2 s after the level; one look at the database every half second.
            if (++frames % 30 == 0)
                premium = data.member()["premium"].get<std::int64_t>();
            return premium > 0;
        });
        player.waitForButton(player.text("lib.general.play"));
        player.waitForText(std::to_string(premium));
    });
    ASSERT_GT(premium, 0) << "the road did not reach the end";

    const auto starts = data.actions("level/start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["level"], "001-0001 #1");
    const auto successes = data.actions("level/success");
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0]["level"], "001-0001 #1");
    EXPECT_GE(successes[0]["score"].get<double>(), 6000) << "the level's first star";
    EXPECT_GE(successes[0]["stars"].get<int>(), 1);
    const auto earned = data.actions("/premium");
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0]["type"], "level");
    EXPECT_EQ(earned[0]["quantity"].get<std::int64_t>(), premium);
    // The life the level took is given back with its win.
    const auto member = data.member();
    EXPECT_EQ(member["premium"].get<std::int64_t>(), premium);
    EXPECT_EQ(member["data"]["lives"]["nb"], 5);
    EXPECT_EQ(member["data"]["episodes"]["default"]["lid"], "2");
}

} // namespace
