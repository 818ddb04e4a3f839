// The edition's own views as a player meets them: the story's bubble, the first level won with its
// moves left flying from the move counter as the end-of-level bonus, and, further on in the game, a
// level's preview with its objectives and booster buttons, the board's booster row and objectives
// panel, and the continue offer with the coins the player holds.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/controller/tutorial/CTutorial.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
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

// Frames of a board with nothing changing on it before a road reads its moves: longer than a swap.
constexpr int REST_FRAMES = 30;

match3::CGameRun* runOf(const road::Player& player) {
    match3::VGrid* grid = player.board();
    return grid ? grid->crun : nullptr;
}

// The move counter as the board's model holds it; -1 while no board shows.
int movesLeft(const road::Player& player) {
    const match3::CGameRun* run = runOf(player);
    if (!run || !run->game)
        return -1;
    for (const auto& objective : run->game->objectives)
        if (const auto* moves = dynamic_cast<const match3::ObjectiveMoves*>(objective.get()))
            return moves->moves;
    return -1;
}

// The level is decided (won or lost): the board takes no more moves.
bool decided(const road::Player& player) {
    match3::CGameRun* run = runOf(player);
    return run && run->cobjectives && run->cobjectives->isTriggered();
}

// A swap the board allows now, read off its model as a player reads the gems: the board at rest (input
// on, no gem moving) and one of the matches its own search found there, both gems still where it found
// them, on cells a tutorial's step leaves open. `best` takes the match the search rates highest (else the lowest),
// counting gems of `colour` first.
std::optional<std::pair<road::Cell, road::Cell>> readMove(const road::Player& player, bool best,
                                                          const std::string& colour = {}) {
    match3::CGameRun* run = runOf(player);
    if (!run || !run->cinput || !run->cinput->enabled || !run->cinput->enabledMoves || !run->ctrigger || !run->game ||
        !run->game->grid || decided(player))
        return std::nullopt;
    // Play has started once the level's opening is over: hints on, the board listening.
    if (!run->chelp || !run->chelp->enabled() || !run->cinput->touchListener)
        return std::nullopt;
    const match3::Grid& grid = *run->game->grid;
    for (unsigned y = 0; y < grid.cellsY; ++y)
        for (unsigned x = 0; x < grid.cellsX; ++x)
            if (const match3::Cell* cell = grid.getCell(static_cast<int>(x), static_cast<int>(y));
                cell && cell->gem && (cell->gem->isMoving || cell->leaving))
                return std::nullopt;
    std::optional<std::pair<road::Cell, road::Cell>> chosen;
    long long chosenRank = 0;
    for (const auto& move : run->ctrigger->moves) {
        const auto* swap = dynamic_cast<const match3::MoveSwap*>(move.get());
        if (!swap || !swap->swapped[0] || !swap->swapped[1])
            continue;
        const match3::Gem& a = *swap->swapped[0];
        const match3::Gem& b = *swap->swapped[1];
        if (!a.isAlive || !b.isAlive || !a.cell || !b.cell || a.cell->gem.get() != &a || b.cell->gem.get() != &b)
            continue;
        // A tutorial's step leaves only its own swap open.
        if (!run->cinput->isAllowed(a.cell) || !run->cinput->isAllowed(b.cell))
            continue;
        const int dx = static_cast<int>(a.cell->gridX) - static_cast<int>(b.cell->gridX);
        const int dy = static_cast<int>(a.cell->gridY) - static_cast<int>(b.cell->gridY);
        if (std::abs(dx) + std::abs(dy) != 1)
            continue;
        long long ofColour = 0;
        for (const auto& gem : move->gems)
            if (gem && gem->type && gem->type->match == colour)
                ++ofColour;
        const long long rank = ofColour * 1000000 + move->priority;
        if (!chosen || (best ? rank > chosenRank : rank < chosenRank)) {
            chosenRank = rank;
            chosen = {{static_cast<int>(a.cell->gridX), static_cast<int>(a.cell->gridY)},
                      {static_cast<int>(b.cell->gridX), static_cast<int>(b.cell->gridY)}};
        }
    }
    return chosen;
}

// A level's tutorial plays its script on the board.
bool tutorialRunning(const road::Player& player) {
    const auto* tutorial = dynamic_cast<const match3::CTutorial*>(&player.game().ctutorial());
    return tutorial && tutorial->scriptRunning();
}

// Plays the level to its end: while a tutorial runs, the moves it shows and the taps its advice asks
// for; then swaps read off the board (see readMove), each dragged and counted by the board before the
// next.
void playToTheEnd(road::Player& player, bool best, const std::string& colour = {}) {
    const std::string tapToContinue = player.text("lib.general.tapToContinue");
    for (int made = 0;; ++made) {
        std::optional<std::pair<road::Cell, road::Cell>> move;
        std::vector<road::Cell> hinted;
        std::optional<road::Spot> advice;
        // The board at rest: nothing on it has changed for a while, so its move search has run again.
        std::uint64_t changes = 0;
        int still = 0;
        player.waitUntil("a move to make or the level decided", [&] {
            if (decided(player))
                return true;
            const match3::CGameRun* run = runOf(player);
            const std::uint64_t now = run && run->game && run->game->grid ? run->game->grid->changeCount() : 0;
            still = now == changes ? still + 1 : 0;
            changes = now;
            if (tutorialRunning(player)) {
                hinted = player.hintedMove();
                advice = player.findText(tapToContinue);
                move.reset();
                return hinted.size() == 2 || (advice && advice->opacity >= 1);
            }
            hinted.clear();
            advice.reset();
            move = still >= REST_FRAMES ? readMove(player, best, colour) : std::nullopt;
            return move.has_value();
        });
        if (decided(player)) {
            std::cout << "road: the level was decided after " << made << " moves" << std::endl;
            return;
        }
        if (hinted.size() != 2 && !move) {
            std::cout << "road: tap the tutorial's advice" << std::endl;
            player.tap(*advice);
            player.frames(20);
            --made;
            continue;
        }
        const road::Cell from = hinted.size() == 2 ? hinted[0] : move->first;
        const road::Cell to = hinted.size() == 2 ? hinted[1] : move->second;
        const std::optional<road::Spot> a = player.findCell(from);
        const std::optional<road::Spot> b = player.findCell(to);
        if (!a || !b)
            player.stop("a gem of the move is outside the board's window");
        const int before = movesLeft(player);
        std::cout << "road: drag " << a->what << " onto " << b->what << std::endl;
        player.drag(*a, *b);
        // The board counts the move once the swap has matched; a swap it refused counts nothing and the
        // next look reads the board again.
        int frames = 0;
        player.waitUntil("the move counted", [&] { return movesLeft(player) != before || ++frames > 60; });
    }
}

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
        playToTheEnd(player, true, "red");
        ASSERT_GT(movesLeft(player), 0) << "the level was won on its last move: no bonus to fly";

        // The moves left turn into power gems, each flying from the counter to the gem it replaces.
        std::vector<road::Spot> ghosts;
        player.waitUntil("the bonus's first flight", [&] { return !(ghosts = bonusInFlight(player)).empty(); });
        const road::Pixel counter = ghosts.front().centre;
        player.frames(30);
        double farthest = 0;
        for (const road::Spot& ghost : bonusInFlight(player))
            farthest = std::max(farthest, std::hypot(ghost.centre.x - counter.x, ghost.centre.y - counter.y));
        EXPECT_GT(farthest, 40) << "no power gem on its way from the counter to the board (window pixels)";
        player.expectScreen("road_edition_bonus_flight");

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
            const match3::CGameRun* run = runOf(player);
            const std::uint64_t now = run && run->game && run->game->grid ? run->game->grid->changeCount() : 0;
            still = now == changes ? still + 1 : 0;
            changes = now;
            return still >= REST_FRAMES && readMove(player, false).has_value();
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
        playToTheEnd(player, false, "yellow");
        player.waitForText(player.text("game.failure.moves.title"));
        player.waitForText(std::to_string(premium));
        EXPECT_FALSE(player.findText("?")) << "a coin badge without the player's balance";
        player.frames(30);
        player.expectScreen("road_edition_continue");
    });
    EXPECT_EQ(data.actions("level/start").size(), 3u);
}

} // namespace
