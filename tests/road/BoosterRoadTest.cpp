// Boosters bought with coins and used. A player who has reached the first episode's 14th level (the
// colour bomb is sold from the 8th, the fork from the 13th) taps the bomb in the level's preview;
// without coins, its purchase opens the shop, where the player buys coins confirmed on the purchase
// sheet, then buys the bomb, which the level sets on the board; on the board the player buys the fork
// and uses it on a cell chosen by a tap in selection mode. The stand-in then holds the coins' payment,
// both packs paid from them, both uses and the boosters left.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/model/player/Booster.h"
#include "match3/view/game/boosters/VBoosterPrompt.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/levels/VLevelPreviewDialog.h"
#include "match3/view/player/VBooster.h"
#include "match3/view/player/VBoosterPurchaseDialog.h"
#include "orvane/minigames/payments/view/VMiniGamePaymentItem.h"
#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/scene/controls/Button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The shop's popular pack: 5000 coins and 500 more, for $4.99.
constexpr const char* PACK_ID = "pwk.mplay_4.99usd";
constexpr std::int64_t BOUGHT = 5500;
// A pack of three of either booster.
constexpr std::int64_t BOOSTERS = 1900;

std::int64_t held(const nlohmann::ordered_json& member, const std::string& type) {
    for (const auto& booster : member["data"]["boosters"])
        if (booster["type"] == type)
            return booster["quantity"].get<std::int64_t>();
    return -1;
}

// What the badge of the booster's button shown says: its count, "Y" once taken, "+" without any.
std::string label(const road::Player& player, const std::string& type) {
    std::string text = "(no button)";
    player.eachShown([&](rt::DisplayObject& object) {
        if (auto* button = dynamic_cast<match3::VBooster*>(&object);
            button && button->booster && button->booster->type == type)
            text = button->textLabel().value_or("");
    });
    return text;
}

TEST(BoosterRoad, CoinsBoughtPayForABombInThePreviewAndAForkUsedOnATappedCell) {
    road::GameData data;
    // The player's first start: the introduction followed to the first level's preview, and the game
    // closed once the server holds what the start saved.
    road::play(data, [&](road::Player& player) {
        road::acceptPrivacy(player);
        road::readStory(player);
        road::followIntroduction(player, 1);
        int frames = 0;
        bool saved = false;
        player.waitUntil("the introduction's save on the server", [&] {
            if (++frames % 30 == 0) {
                const auto member = data.member()["data"];
                saved = member.contains("episodes") && member.contains("tutorial");
            }
            return saved;
        });
        player.closeWindow();
    });
    // Later: the player has won the first episode's first thirteen levels; the 14th ("28") is next.
    data.mergeMemberData({{"episodes", {{"default", {{"id", "1"}, {"lid", "28"}, {"lin", 13}}}}}});

    bool used = false;
    road::play(data, [&](road::Player& player) {
        const std::string play = player.text("lib.general.play");
        const std::string buy = player.text("lib.general.buy");
        player.waitForButton(play);

        // The 14th level from the task list.
        road::openFirstTask(player, 28);

        // The preview's bomb: its purchase dialog, refused for want of coins, the shop it opens.
        std::optional<road::Spot> bomb;
        player.waitUntil("the preview's bomb", [&] { return (bomb = player.findBooster("bomb")).has_value(); });
        player.tap(*bomb);
        player.waitForText(player.text("boosters.bomb.name"));
        player.tapButton(buy);

        // Coins from the shop: the pack, the purchase sheet, the thanks.
        std::optional<road::Spot> pack;
        player.waitUntil("the shop's pack", [&] {
            pack.reset();
            player.eachShown([&](rt::DisplayObject& object) {
                auto* tile = dynamic_cast<orvane::VMiniGamePaymentItem*>(&object);
                if (!pack && tile && tile->paymentItem && tile->paymentItem->id == PACK_ID && player.tappable(*tile))
                    pack = player.spotOf(*tile, PACK_ID);
            });
            return pack && pack->opacity >= 1;
        });
        player.tap(*pack);
        player.waitForText(player.text("payments.confirm.title"));
        player.tapButton(buy);
        player.waitForText(player.text("lib.payments.complete.title"));
        player.tapButton(player.text("lib.general.ok"));
        player.waitForText(std::to_string(BOUGHT));
        player.closeDialog();

        // The bomb bought, and the preview again with the bomb taken.
        player.tapButton(buy);
        player.waitForText(std::to_string(BOUGHT - BOOSTERS));
        match3::VLevelPreviewDialog* preview = nullptr;
        player.waitUntil("the preview again", [&] {
            preview = player.findShown<match3::VLevelPreviewDialog>();
            return preview && !player.findShown<match3::VBoosterPurchaseDialog>() &&
                   player.spotOf(*preview).opacity >= 1;
        });
        player.waitForButton(play);
        // The bomb is taken for the level: its badge says so.
        EXPECT_EQ(label(player, "bomb"), "Y");
        player.expectView("road_booster_preview", *preview);
        road::playFromPreview(player);

        // On the board once the level's opening is over and the board rests: the fork, bought, then a
        // cell chosen by a tap and confirmed.
        player.waitUntil("the level's opening over", [&] {
            const match3::VGrid* board = player.board();
            return board && board->crun && board->crun->cinput && board->crun->cinput->touchListener;
        });
        ASSERT_FALSE(road::waitForRest(player).has_value());
        std::optional<road::Spot> fork;
        player.waitUntil("the board's fork", [&] { return (fork = player.findBooster("killOne")).has_value(); });
        player.tap(*fork);
        player.waitForText(player.text("boosters.killOne.name"));
        player.tapButton(buy);
        player.waitForText(player.text("boosters.killOne.description"));
        const auto cell = player.findCell(1, 1);
        ASSERT_TRUE(cell);
        player.tap(*cell);
        match3::VBoosterPrompt* prompt = nullptr;
        player.waitUntil("the fork's prompt", [&] {
            prompt = player.findShown<match3::VBoosterPrompt>();
            return prompt && prompt->accept && player.tappable(*prompt->accept) &&
                   player.spotOf(*prompt->accept).opacity >= 1;
        });
        player.frames(30);
        player.expectScreen("road_booster_selection");
        player.tap(player.spotOf(*prompt->accept, "the prompt's accept button"));
        // Two forks left on the board's button.
        player.waitUntil("the fork's count", [&] { return label(player, "killOne") == "2"; });
        int frames = 0;
        player.waitUntil("the fork's use on the server", [&] {
            if (++frames % 30 == 0)
                for (const auto& use : data.actions("booster/use"))
                    used = used || use["type"] == "killOne";
            return used;
        });
    });
    ASSERT_TRUE(used) << "the road did not reach the end";

    const auto paid = data.column("SELECT product_id || ' ' || amount FROM payments");
    EXPECT_EQ(paid, std::vector<std::string>{std::string(PACK_ID) + " " + std::to_string(BOUGHT)});
    const auto premium = data.actions("/premium");
    ASSERT_EQ(premium.size(), 2u) << "the coins bought come by the payment, not by the game";
    EXPECT_EQ(premium[0]["type"], "booster.bomb.3");
    EXPECT_EQ(premium[1]["type"], "booster.killOne.3");
    for (const auto& spend : premium)
        EXPECT_EQ(spend["quantity"].get<std::int64_t>(), -BOOSTERS);
    const auto adds = data.actions("booster/add");
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_EQ(adds[0]["type"], "bomb");
    EXPECT_EQ(adds[1]["type"], "killOne");
    const auto uses = data.actions("booster/use");
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0]["type"], "bomb");
    EXPECT_EQ(uses[1]["type"], "killOne");
    EXPECT_EQ(uses[1]["level"], "001-0014");
    const auto member = data.member();
    EXPECT_EQ(member["premium"].get<std::int64_t>(), BOUGHT - 2 * BOOSTERS);
    EXPECT_EQ(held(member, "bomb"), 2);
    EXPECT_EQ(held(member, "killOne"), 2);
}

} // namespace
