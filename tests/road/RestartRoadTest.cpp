// The game closed and started again: a new player wins the first level, closes the window with its
// close button as soon as the main screen is back, and starts the game again. The second start asks
// nothing again (no privacy prompt, no opening story), shows the coins won, and the first task goes
// on with the second level; the device keeps the terms accepted, the stand-in one member and one win.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "pwk/entry/GameProgram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

TEST(RestartRoad, AGameClosedByItsWindowAndStartedAgainKeepsTheProgress) {
    road::GameData data;
    std::string coins;
    const int first = road::play(data, [&](road::Player& player) {
        road::acceptPrivacy(player);
        road::readStory(player);
        road::openFirstTask(player, 1);
        road::playFromPreview(player);
        // The level asks for red gems.
        ASSERT_EQ(road::playSwaps(player, road::preferring("red")), road::LevelEnd::won);
        road::endWonLevel(player);
        player.waitForText("1/2");
        player.closeDialog();
        player.waitForButton(player.text("lib.general.play"));
        // The balance once the level's coins have flown to it: the number beside the lives.
        player.waitUntil("the coins in the balance", [&] {
            for (const std::string& text : player.shownTexts())
                if (text.find_first_not_of("0123456789") == std::string::npos && text.size() >= 2) {
                    coins = text;
                    return true;
                }
            return false;
        });
        player.closeWindow();
    });
    ASSERT_FALSE(coins.empty()) << "the first start did not reach the end";
    EXPECT_EQ(first, 0);

    bool done = false;
    const int second = road::play(data, [&](road::Player& player) {
        const std::string privacy = player.text("lib.privacy.both.accept");
        const std::string play = player.text("lib.general.play");
        bool asked = false;
        player.waitUntil("the main screen", [&] {
            asked = asked || player.findText(privacy) || player.findShown<match3::VDialogueBubble>();
            return asked || player.findButton(play).has_value();
        });
        ASSERT_FALSE(asked) << "the second start asked again for the privacy terms or told the story again";
        player.waitForText(coins);

        // The task list remembers the first task's win, and its level is now the second one.
        player.tapButton(play);
        player.waitForText(player.text("tasks.title"));
        player.waitForText("1/2");
        player.tapButton(play);
        player.waitForText(road::levelTitle(player, 2));
        player.waitForButton(play);
        if (auto* dialog = player.findShown<orvane::VMiniGameDialog>())
            player.expectView("road_restart_next_level", *dialog);
        done = true;
    });
    ASSERT_TRUE(done) << "the second start did not reach the end";
    EXPECT_EQ(second, 0);

    // The terms accepted at the first start stay accepted on the device, at the prompt's version.
    std::ifstream record(pwk::GameProgram::dataFolder() / "records" / "shared" / "privacy.json");
    ASSERT_TRUE(record) << "no privacy record on the device";
    const auto privacy = nlohmann::json::parse(record);
    for (const char* kind : {"both", "tou", "pp"})
        EXPECT_EQ(privacy[kind]["version"], 1) << kind << ": " << privacy.dump();

    EXPECT_EQ(data.column("SELECT id FROM members").size(), 1u) << "one player, one member";
    EXPECT_EQ(data.actions("level/success").size(), 1u);
    EXPECT_EQ(std::to_string(data.member()["premium"].get<std::int64_t>()), coins);
}

} // namespace
