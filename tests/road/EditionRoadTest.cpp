// The edition's own views as a player meets them: the story's bubble, the first level won with its
// moves left flying from the move counter as the end-of-level bonus, and, further on in the game, a
// level's preview with its objectives and booster buttons, the board's booster row and objectives
// panel, and the continue offer with the coins the player holds.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/objectives/VObjectivesBackground.h"
#include "match3/view/game/objectives/limits/VObjectiveLimit.h"
#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/view/player/VBoosterPWK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

namespace {

// The first level with gems to collect whose board shows a booster (its preview shows one too).
constexpr int BOOSTERS_LEVEL = 28;
// A level of many yellow gems to collect in few moves.
constexpr int LOST_LEVEL = 26;

// The player's progress on the server, set between two starts: the level the game offers next.
void setProgress(road::GameData& data, int level) {
    data.mergeMemberData({{"episodes", {{"default", {{"lid", std::to_string(level)}}}}}});
}

// The ghosts of the power gems flying from the move counter to the gems they replace, where they show.
std::vector<road::Spot> bonusInFlight(const road::Player& player) {
    std::vector<road::Spot> ghosts;
    player.eachShown([&](rt::DisplayObject& object) {
        if (auto* gem = dynamic_cast<match3::VGem*>(&object);
            gem && !gem->isOnGrid && dynamic_cast<match3::VObjectiveLimit*>(gem->parent()))
            ghosts.push_back(player.spotOf(*gem, "a flying power gem"));
    });
    return ghosts;
}

TEST(EditionRoad, StoryBubbleFirstWinsBonusFlightThenPreviewBoardAndContinueFurtherOn) {
    road::GameData data;
    road::play(data, [&](road::Player& player) {
        road::acceptPrivacy(player);
        // The story's first line in the edition's bubble, its speaker's name on the plate.
        const match3::VDialogueBubble* bubble = nullptr;
        player.waitUntil("the story's bubble shown in full", [&] {
            bubble = player.findShown<match3::VDialogueBubble>();
            return bubble && player.spotOf(*bubble).opacity >= 1;
        });
        player.frames(60);
        player.expectScreen("road_edition_story_bubble");
        road::readStory(player);

        road::followIntroduction(player, 1);
        road::playFromPreview(player);
        // The tutorial's first step: its advice on the guided swap.
        player.waitForText(player.text("tutorial.game.match3"));
        road::playToTheEnd(player, true, "red");
        ASSERT_GT(road::movesLeft(player), 0) << "the level was won on its last move: no bonus to fly";

        // The moves left turn into power gems, each flying from the counter to the gem it replaces.
        std::vector<road::Spot> ghosts;
        player.waitUntil("the bonus's first flight", [&] { return !(ghosts = bonusInFlight(player)).empty(); });
        const road::Pixel counter = ghosts.front().centre;
        player.frames(30);
        double farthest = 0;
        for (const road::Spot& ghost : bonusInFlight(player))
            farthest = std::max(farthest, std::hypot(ghost.centre.x - counter.x, ghost.centre.y - counter.y));
        // Checked in the display tree, not on a golden: the won board, the score and the gems the
        // bonus flies to differ from one play to the next.
        EXPECT_GT(farthest, 40) << "no power gem on its way from the counter to the board (window pixels)";

        road::endWonLevel(player);
        player.waitForText(player.text("tasks.title"));
        // The game saves the player's progress a while after the level: one look at the stand-in every
        // half second.
        int frames = 0;
        player.waitUntil("the progress on the server", [&] {
            return ++frames % 30 == 0 && data.member()["data"]["episodes"]["default"]["lid"] == "2";
        });
    });
    ASSERT_EQ(data.actions("level/success").size(), 1u) << "the first level was not won";
    const std::int64_t premium = data.member()["premium"].get<std::int64_t>();
    ASSERT_GT(premium, 0) << "the first win's coins";

    // Further on in the game: the player's progress on the server at a level whose preview and board
    // both have boosters.
    setProgress(data, BOOSTERS_LEVEL);
    road::play(data, [&](road::Player& player) {
        road::openFirstTask(player, BOOSTERS_LEVEL);
        // The preview: the level's objectives on their inset, the edition's booster button under them.
        player.waitUntil("the preview's objectives and boosters shown in full", [&] {
            const auto* objectives = player.findShown<match3::VObjectivesBackground>();
            const auto* booster = player.findShown<pwk::VBoosterPWK>();
            return objectives && booster && player.spotOf(*objectives).opacity >= 1 &&
                   player.spotOf(*booster).opacity >= 1;
        });
        player.frames(30);
        EXPECT_TRUE(player.findText("25")) << "the preview's objective: the level's 25 red gems";
        player.expectScreen("road_edition_preview_boosters");

        road::playFromPreview(player);
        // The board at rest before the first move: the booster row, the objectives panel on its inset.
        std::uint64_t changes = 0;
        int still = 0;
        player.waitUntil("the board at rest", [&] {
            const match3::CGameRun* run = road::runOf(player);
            const std::uint64_t now = run && run->game && run->game->grid ? run->game->grid->changeCount() : 0;
            still = now == changes ? still + 1 : 0;
            changes = now;
            return still >= road::REST_FRAMES && road::readMove(player, false).has_value();
        });
        player.frames(60);
        EXPECT_NE(player.findShown<pwk::VBoosterPWK>(), nullptr) << "the board's booster row";
        EXPECT_NE(player.findShown<match3::VObjectivesBackground>(), nullptr) << "the board's objectives panel";
        player.expectScreen("road_edition_board");
    });

    // A level lost: played to its last move with the swaps that take the fewest of its gems, it offers
    // to continue, the coins the player holds on its badge.
    setProgress(data, LOST_LEVEL);
    road::play(data, [&](road::Player& player) {
        road::openFirstTask(player, LOST_LEVEL);
        road::playFromPreview(player);
        road::playToTheEnd(player, false, "yellow");
        player.waitForText(player.text("game.failure.moves.title"));
        player.waitForText(std::to_string(premium));
        EXPECT_FALSE(player.findText("?")) << "a coin badge without the player's balance";
        player.frames(30);
        player.expectScreen("road_edition_continue");
    });
    EXPECT_EQ(data.actions("level/start").size(), 3u);
}

} // namespace
