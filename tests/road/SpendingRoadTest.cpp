// Coins spent as a player spends them. With coins bought in the shop from the HUD's coin badge once
// the first level is won, a player further on and down to the last life plays a level out of moves, buys the continue
// offer's extra moves and plays on; lost again, the level leaves no life, and the HUD's lives "+" opens the lives
// dialog, where the refill is paid with coins. The stand-in then holds both spendings, the balance left and full lives.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "match3/model/player/Player.h"
#include "match3/view/game/games/messages/VGameContinueDialog.h"
#include "match3/view/game/objectives/limits/VObjectiveLimit.h"
#include "match3/view/player/VLivesDialog.h"
#include "match3/view/ui/VLives.h"
#include "match3/view/ui/VPremium.h"
#include "orvane/scene/text/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The sample catalogue's 5 000 + 500 coin pack and its price.
constexpr const char* PRICE = "$4.99";
constexpr std::int64_t BOUGHT = 5000 + 500;
// A single booster: the continue's five moves and a lives refill each cost this.
constexpr std::int64_t SINGLE = 900;
constexpr int EXTRA_MOVES = 5;
// The first episode's 12th level: many yellow gems to collect in few moves.
constexpr int LOST_LEVEL = 26;

// A badge of the HUD once a tap reaches it.
template <class Badge> road::Spot badge(road::Player& player, const std::string& what) {
    std::optional<road::Spot> spot;
    player.waitUntil(what, [&] {
        const auto* shown = player.findShown<Badge>();
        if (shown && player.tappable(*shown) && player.spotOf(*shown).opacity >= 1)
            spot = player.spotOf(*shown, what);
        return spot.has_value();
    });
    return *spot;
}

// What the move counter on the board shows; empty while none shows.
std::string counterShown(const road::Player& player) {
    const auto* limit = player.findShown<match3::VObjectiveLimit>();
    return limit && limit->label ? limit->label->text() : std::string();
}

// Looks at the stand-in every half second until `done` holds of the member's row.
template <class Done>
void waitForServer(road::Player& player, road::GameData& data, const std::string& what, Done done) {
    int frames = 0;
    bool held = false;
    player.waitUntil(what, [&] {
        if (++frames % 30 == 0)
            held = done(data.member());
        return held;
    });
}

TEST(SpendingRoad, CoinsBoughtPayForAContinueOfExtraMovesThenForALivesRefill) {
    road::GameData data;
    std::int64_t won = -1;
    // The first start: the introduction's first level won, then coins from the shop through the HUD's
    // coin badge, the pack, the store's sheet and the thanks.
    road::play(data, [&](road::Player& player) {
        road::acceptPrivacy(player);
        road::readStory(player);
        road::followIntroduction(player, 1);
        road::playFromPreview(player);
        road::playToTheEnd(player, true, "red");
        road::endWonLevel(player);
        player.waitForText(player.text("tasks.title"));
        player.closeDialog();
        waitForServer(player, data, "the level's coins on the server", [&](const nlohmann::ordered_json& m) {
            won = m["premium"].get<std::int64_t>();
            return won > 0;
        });
        // The next level's preview comes on by itself.
        player.waitForText(road::levelTitle(player, 2));
        player.closeDialog();

        player.tap(badge<match3::VPremium>(player, "the HUD's coin badge"));
        player.tapButton(PRICE);
        player.waitForText(player.text("payments.confirm.title"));
        player.tapButton(player.text("lib.general.buy"));
        player.waitForText(player.text("lib.payments.complete.title"));
        player.tapButton(player.text("lib.general.ok"));
        player.waitForText(std::to_string(won + BOUGHT));
        player.closeDialog();
        waitForServer(player, data, "the coins on the server", [&](const nlohmann::ordered_json& m) {
            return m["premium"].get<std::int64_t>() == won + BOUGHT;
        });
        player.closeWindow();
    });
    ASSERT_GT(won, 0) << "the first level was not won";
    const std::int64_t balance = won + BOUGHT;
    // Later: the player has reached the 12th level and lost four lives on the way; the last one is there,
    // the next one comes back in half an hour.
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    data.mergeMemberData({{"episodes", {{"default", {{"id", "1"}, {"lid", std::to_string(LOST_LEVEL)}, {"lin", 11}}}}},
                          {"lives", {{"nb", 1}, {"date", now + 4 * match3::Player::LIVES_COOLDOWN - 60000}}}});

    bool refilled = false;
    road::play(data, [&](road::Player& player) {
        const std::string continueLabel = player.text("game.failure.continue");
        const std::string outOfMoves = player.text("game.failure.moves.title");
        player.waitForButton(player.text("lib.general.play"));
        road::openFirstTask(player, LOST_LEVEL);

        // The level played to its last move with the swaps that take the fewest of its yellow gems.
        road::playFromPreview(player);
        road::playToTheEnd(player, false, "yellow");
        ASSERT_EQ(road::movesLeft(player), 0) << "the level was won";

        // The continue offer, its price and the coins the player holds.
        player.waitForText(outOfMoves);
        player.waitForButton(continueLabel);
        player.waitForText(std::to_string(balance));
        const auto* offer = player.findShown<match3::VGameContinueDialog>();
        ASSERT_NE(offer, nullptr);
        player.waitUntil("the offer shown in full", [&] { return player.spotOf(*offer).opacity >= 1; });
        EXPECT_TRUE(player.findText(std::to_string(SINGLE))) << "the continue's price";
        player.frames(30);
        player.expectScreen("road_spending_continue");

        // Bought: the dialog goes, the moves fly to the counter and the board plays on.
        player.tapButton(continueLabel);
        player.waitUntil("the extra moves on the counter", [&] {
            return road::movesLeft(player) == EXTRA_MOVES && counterShown(player) == std::to_string(EXTRA_MOVES) &&
                   !road::decided(player);
        });
        EXPECT_FALSE(player.findText(outOfMoves));
        waitForServer(player, data, "the continue's coins on the server", [&](const nlohmann::ordered_json& m) {
            return m["premium"].get<std::int64_t>() == balance - SINGLE;
        });

        // Out of moves again: this time the player gives the level up, and no life is left.
        road::playToTheEnd(player, false, "yellow");
        player.waitForText(outOfMoves);
        player.closeDialog();
        player.waitForText(road::levelTitle(player, LOST_LEVEL));
        player.closeDialog();

        // The HUD's lives "+", the lives dialog, the refill for coins.
        const match3::VLives* lives = nullptr;
        player.waitUntil("no life on the HUD and its \"+\" tappable", [&] {
            lives = player.findShown<match3::VLives>();
            return lives && lives->lives && lives->lives->text() == "0" && lives->plus && player.tappable(*lives->plus);
        });
        player.tap(player.spotOf(*lives->plus, "the lives' \"+\""));
        player.waitForText(player.text("lives.dialog.title.none"));
        const std::string refill = player.text("lives.dialog.refill");
        player.waitForButton(refill);
        const auto* dialog = player.findShown<match3::VLivesDialog>();
        ASSERT_NE(dialog, nullptr);
        player.waitUntil("the lives dialog shown in full", [&] { return player.spotOf(*dialog).opacity >= 1; });
        EXPECT_TRUE(player.findText(player.text("lives.dialog.next")));
        player.frames(30);
        // The countdown follows the wall clock, and how long the level took in it varies from run
        // to run: its digits may differ.
        player.expectScreen("road_spending_lives", {8, 0.006});
        player.tapButton(refill);
        player.waitUntil("the lives dialog gone and full lives on the HUD", [&] {
            return !player.findShown<match3::VLivesDialog>() && lives->lives && lives->lives->text() == "5";
        });
        player.waitForText(player.text("lives.full"));
        player.waitForText(std::to_string(balance - 2 * SINGLE));
        waitForServer(player, data, "the refill on the server", [&](const nlohmann::ordered_json& m) {
            return m["premium"].get<std::int64_t>() == balance - 2 * SINGLE && m["data"]["lives"]["nb"] == 5;
        });
        refilled = true;
    });
    ASSERT_TRUE(refilled) << "the road did not reach the end";

    const auto paid = data.column("SELECT amount FROM payments");
    EXPECT_EQ(paid, std::vector<std::string>{std::to_string(BOUGHT)});
    // The first level's coins come in; the rest goes out.
    std::vector<nlohmann::ordered_json> spent;
    for (const auto& change : data.actions("/premium"))
        if (change["quantity"].get<std::int64_t>() < 0)
            spent.push_back(change);
    ASSERT_EQ(spent.size(), 2u) << "the coins bought come by the payment, not by the game";
    EXPECT_EQ(spent[0]["type"], "booster.moves.1");
    EXPECT_EQ(spent[1]["type"], "lives");
    for (const auto& spend : spent)
        EXPECT_EQ(spend["quantity"].get<std::int64_t>(), -SINGLE) << spend.dump();
    EXPECT_EQ(data.actions("level/start").size(), 2u);
    const auto failures = data.actions("level/failure");
    ASSERT_EQ(failures.size(), 1u);
    const auto member = data.member();
    EXPECT_EQ(member["premium"].get<std::int64_t>(), balance - 2 * SINGLE);
    EXPECT_EQ(member["data"]["lives"]["nb"], 5) << member["data"]["lives"].dump();
}

} // namespace
