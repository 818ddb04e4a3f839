// A level lost: a new player plays the first level's tutorial moves, then only swaps that line up
// gems of other colours than the red ones the level asks for, until no move is left; the continue
// offer shows, its coins are short and the shop opens over it, then it is refused, and the level
// ends as failed with its preview offered again. The life the level took stays spent on the server.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "orvane/minigames/view/VMiniGameDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace {

// The first level asks for 20 red gems (and a score of 6000) within 12 moves.
const std::string WANTED = "red";

bool red(const std::vector<road::ShownGem>& gems, const road::Cell& cell) {
    return std::any_of(gems.begin(), gems.end(),
                       [&](const road::ShownGem& g) { return g.cell == cell && g.colour == WANTED; });
}

// The longest line of one colour that the swap makes through either gem it moves: four or more make
// a power gem, whose blast takes gems of every colour.
int longest(const std::vector<road::ShownGem>& gems, const road::Swap& swap) {
    std::map<std::pair<int, int>, std::string> colour;
    for (const road::ShownGem& g : gems)
        colour[{g.cell.column, g.cell.row}] = g.colour;
    std::swap(colour[{swap.from.column, swap.from.row}], colour[{swap.to.column, swap.to.row}]);
    const auto at = [&](int x, int y) {
        const auto it = colour.find({x, y});
        return it == colour.end() ? std::string() : it->second;
    };
    int best = 0;
    for (const road::Cell& c : {swap.from, swap.to}) {
        const std::string mine = at(c.column, c.row);
        if (mine.empty())
            continue;
        const auto count = [&](int dx, int dy) {
            int n = 0;
            while (at(c.column + dx * (n + 1), c.row + dy * (n + 1)) == mine)
                ++n;
            return n;
        };
        best = std::max({best, 1 + count(-1, 0) + count(1, 0), 1 + count(0, -1) + count(0, 1)});
    }
    return best;
}

TEST(LosingRoad, MovesRunOutTheContinueOfferIsRefusedAndTheLifeStaysSpent) {
    road::GameData data;
    bool failed = false;
    road::play(data, [&](road::Player& player) {
        road::acceptPrivacy(player);
        road::readStory(player);
        road::openFirstTask(player, 1);
        road::playFromPreview(player);

        // Only swaps that leave the red gems be and line up three gems, no more, as high on the board as
        // can be (fewer gems fall into the gap and line up again); none left, the hint's move.
        const auto poor = [](const std::vector<road::ShownGem>& gems,
                             const std::vector<road::Swap>& swaps) -> std::optional<road::Swap> {
            std::optional<road::Swap> chosen;
            int least = 0;
            for (const road::Swap& swap : swaps) {
                if (swap.colour == WANTED || red(gems, swap.from) || red(gems, swap.to) || longest(gems, swap) > 3)
                    continue;
                const int low = std::max(swap.from.row, swap.to.row);
                if (!chosen || low < least) {
                    chosen = swap;
                    least = low;
                }
            }
            return chosen;
        };
        ASSERT_EQ(road::playSwaps(player, poor), road::LevelEnd::continueOffer);

        // The offer: extra moves for coins the player does not have. Tapped, it opens the shop, and
        // the offer comes back once the shop is closed; the player closes it then.
        player.waitForText(player.text("game.failure.moves.title"));
        const std::string continueLabel = player.text("game.failure.continue");
        player.waitForButton(continueLabel);
        player.tapButton(continueLabel);
        player.waitForButton("$0.99");
        player.closeDialog();
        player.waitUntil("the shop gone", [&] { return !player.findButton("$0.99"); });
        player.waitForButton(continueLabel);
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
