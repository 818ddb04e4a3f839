// A level lost: a new player plays the first level's tutorial moves, then only swaps that line up
// gems of other colours than the red ones the level asks for, until no move is left; the continue
// offer shows, is refused, and the level ends as failed with its preview offered again. The life
// the level took stays spent on the server.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "match3/view/tutorial/VTutorial.h"
#include "orvane/minigames/view/VMiniGameDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

namespace {

// The first level asks for 20 red gems (and a score of 6000) within 12 moves.
const std::string WANTED = "red";

bool red(const std::vector<road::ShownGem>& gems, const road::Cell& cell) {
    return std::any_of(gems.begin(), gems.end(),
                       [&](const road::ShownGem& g) { return g.cell == cell && g.colour == WANTED; });
}

TEST(LosingRoad, MovesRunOutTheContinueOfferIsRefusedAndTheLifeStaysSpent) {
    road::GameData data;
    bool failed = false;
    road::play(data, [&](road::Player& player) {
        road::acceptPrivacy(player);
        road::readStory(player);
        road::openFirstTask(player, 1);
        road::playFromPreview(player);

        const std::string offer = player.text("game.failure.moves.title");
        const std::string won = player.text("lib.general.tapToContinue");
        for (int moves = 0;; ++moves) {
            // The hint shows once the board has come to rest.
            player.waitUntil("the board at rest or the level's end", [&] {
                return player.findText(offer) || player.findText(won) || !player.hintedMove().empty();
            });
            if (player.findText(offer))
                break;
            ASSERT_FALSE(player.findText(won)) << "the level was won after " << moves << " moves";
            // The tutorial's guided moves are the only ones it lets through.
            if (player.findShown<match3::VTutorial>()) {
                player.playHint();
                continue;
            }
            const auto gems = player.gemsShown();
            std::vector<road::Swap> poor;
            for (const road::Swap& swap : road::swapsShown(gems))
                if (swap.colour != WANTED && !red(gems, swap.from) && !red(gems, swap.to))
                    poor.push_back(swap);
            if (poor.empty()) {
                player.playHint();
                continue;
            }
            const auto from = player.findCell(poor.front().from);
            const auto to = player.findCell(poor.front().to);
            ASSERT_TRUE(from && to);
            std::cout << "road: drag " << from->what << " onto " << to->what << " (" << poor.front().colour << ")"
                      << std::endl;
            player.drag(*from, *to);
        }

        // The offer: extra moves for coins; the player closes it instead.
        player.waitForText(offer);
        player.waitForButton(player.text("game.failure.continue"));
        player.closeDialog();

        // The level is lost: its preview again, to retry.
        player.waitForText(road::levelTitle(player, 1));
        player.waitForButton(player.text("lib.general.retry"));
        if (auto* dialog = player.findShown<orvane::VMiniGameDialog>())
            player.expectView("road_losing_retry", *dialog);
        int frames = 0;
        player.waitUntil("the failure on the server", [&] {
            if (++frames % 30 == 0)
                failed = !data.actions("level/failure").empty();
            return failed;
        });
    });
    ASSERT_TRUE(failed) << "the road did not reach the end";

    EXPECT_EQ(data.actions("level/start").size(), 1u);
    EXPECT_TRUE(data.actions("level/success").empty());
    const auto failures = data.actions("level/failure");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]["level"], "001-0001 #1");
    const auto member = data.member();
    EXPECT_EQ(member["data"]["lives"]["nb"], 4) << member.dump();
    EXPECT_EQ(member["premium"], 0) << "nothing bought, nothing won";
}

} // namespace
