// Buying coins as a player buys them: the HUD's coin badge opens the shop at once, the store's sheet
// asks before it sells, a cancel there changes nothing, a bought pack reaches the server's balance and
// the HUD, a verification the server refuses is told in words and sent again at the next start, and a
// purchase cut off by closing the game while the server verifies it is credited once then.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "match3/view/ui/VPremium.h"
#include "orvane/minigames/view/VMiniGameLoading.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/payment/PaymentAPIMobile.h"
#include "pwk/controller/app/CMainPWK.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

// The sample catalogue's 5 000 + 500 coin pack and its price.
constexpr const char* PRICE = "$4.99";
constexpr std::int64_t PACK = 5000 + 500;

std::int64_t serverCoins(const road::GameData& data) {
    return data.member()["premium"].get<std::int64_t>();
}

std::size_t payments(const road::GameData& data) {
    return data.column("SELECT order_id FROM payments").size();
}

// The purchases the game keeps until the server has verified them.
std::size_t unverified(const road::Player& player) {
    const auto payment = std::dynamic_pointer_cast<orvane::PaymentAPIMobile>(player.game().external()->payment());
    std::size_t count = 0;
    if (payment)
        for (const auto& [key, entry] : payment->transactions().items())
            count += key != "dropped" && entry.is_object() && entry.contains("data");
    return count;
}

// A start that is not the first: the game's texts come with its language table.
void waitForLanguage(road::Player& player) {
    player.waitUntil("the game's language", [&] { return player.text("lib.general.ok") != "!{lib.general.ok}"; });
}

// The HUD's coin badge, once a tap reaches it; then the shop, shown in full with the pack's price and
// no loading spinner on the way.
void openShop(road::Player& player) {
    std::optional<road::Spot> badge;
    player.waitUntil("the HUD's coin badge", [&] {
        const auto* shown = player.findShown<match3::VPremium>();
        if (shown && player.tappable(*shown))
            badge = player.spotOf(*shown, "the coin badge");
        return badge.has_value();
    });
    player.tap(*badge);
    bool spun = false;
    player.waitUntil("the shop's pack", [&] {
        spun = spun || player.findShown<orvane::VMiniGameLoading>() != nullptr;
        return player.findButton(PRICE).has_value();
    });
    EXPECT_FALSE(spun) << "the store's catalogue answers at once";
    player.waitForButton(PRICE);
    player.waitUntil("the shop's close button", [&] {
        const auto close = player.findCloseButton();
        return close && close->opacity >= 1;
    });
}

// The pack's price, then the store's sheet asking for it.
void askForThePack(road::Player& player) {
    player.tapButton(PRICE);
    const auto& lang = player.game().lang;
    player.waitForText(lang.t("payments.confirm.text", {{"quantity", lang.number(PACK)}, {"price", PRICE}}));
    player.waitForText(player.text("payments.confirm.title"));
    player.waitForButton(player.text("lib.general.cancel"));
    player.waitForButton(player.text("lib.general.buy"));
}

TEST(ShopRoad, ACoinPackFromTheHudACancelARefusalAndAPurchaseCutOffByClosingTheGameAreEachCreditedOnce) {
    road::GameData data;
    std::int64_t before = -1;
    road::Options slowServer;
    // The server takes its time over the first verification, refuses the second and takes its time
    // over the third, whose game is closed before the answer.
    slowServer.serverFaults = {{{"path", "/action/payment"}, {"mode", "delay"}, {"ms", "3000"}},
                               {{"path", "/action/payment"}, {"mode", "error"}, {"code", "invalid_signature"}},
                               {{"path", "/action/payment"}, {"mode", "delay"}, {"ms", "3000"}}};
    road::play(
        data,
        [&](road::Player& player) {
            road::acceptPrivacy(player);
            road::readStory(player);
            road::followIntroduction(player, 1);
            road::playFromPreview(player);
            ASSERT_EQ(road::playHints(player), road::LevelEnd::won);
            road::endWonLevel(player);
            player.waitForText(player.text("tasks.title"));
            player.closeDialog();
            int frames = 0;
            player.waitUntil("the level's coins on the server", [&] {
                if (++frames % 30 == 0)
                    before = serverCoins(data);
                return before > 0;
            });
            player.waitForText(std::to_string(before));
            // The next level's preview comes on by itself.
            player.waitForText(road::levelTitle(player, 2));
            player.closeDialog();

            openShop(player);
            player.expectScreen("road_shop");
            askForThePack(player);
            player.expectScreen("road_shop_purchase_sheet");

            // No: nothing is bought, the shop stays.
            player.tapButton(player.text("lib.general.cancel"));
            player.waitForButton(PRICE);
            player.frames(60);
            EXPECT_EQ(unverified(player), 0u);
            EXPECT_EQ(payments(data), 0u);
            EXPECT_EQ(serverCoins(data), before);
            EXPECT_TRUE(player.findText(std::to_string(before)).has_value());
            EXPECT_FALSE(player.findText(player.text("lib.payments.complete.title")).has_value());

            // Yes: verified, credited on the server and, once the dialog is closed, in the HUD.
            askForThePack(player);
            player.tapButton(player.text("lib.general.buy"));
            player.waitForText(player.text("lib.payments.complete.text"));
            player.waitForText(player.text("lib.payments.complete.title"));
            player.tapButton(player.text("lib.general.ok"));
            player.waitForText(std::to_string(before + PACK));
            EXPECT_EQ(serverCoins(data), before + PACK);
            EXPECT_EQ(payments(data), 1u);
            EXPECT_EQ(unverified(player), 0u);
            player.waitForButton(PRICE);

            // Refused by the server: the player reads why in words, nothing is credited, and the game keeps
            // the purchase to send it again.
            askForThePack(player);
            player.tapButton(player.text("lib.general.buy"));
            player.waitForText(player.text("lib.payments.error.refused"));
            player.waitForText(player.text("lib.payments.error.title"));
            player.frames(30);
            player.expectScreen("road_shop_purchase_refused");
            EXPECT_EQ(unverified(player), 1u);
            EXPECT_EQ(serverCoins(data), before + PACK);
            EXPECT_EQ(payments(data), 1u);
            EXPECT_TRUE(player.findText(std::to_string(before + PACK)).has_value());
            for (const std::string ok = player.text("lib.general.ok"); !player.findButton(PRICE);) {
                player.waitUntil("an alert's OK or the shop",
                                 [&] { return player.findButton(ok) || player.findButton(PRICE); });
                if (player.findButton(ok))
                    player.tapButton(ok);
            }

            // Again, and the game closed while the server verifies.
            askForThePack(player);
            player.tapButton(player.text("lib.general.buy"));
            player.waitUntil("the purchase kept for verification", [&] { return unverified(player) == 2; });
            player.closeWindow();
        },
        slowServer);
    ASSERT_GE(before, 0) << "the road did not reach the shop";

    road::play(data, [&](road::Player& player) {
        // The next start sends both kept purchases again: the refused one is credited now, the one cut
        // off only once.
        waitForLanguage(player);
        player.waitForText(player.text("lib.payments.complete.text"));
        player.waitUntil("the purchases verified", [&] { return unverified(player) == 0; });
        // The purchase-complete dialog waits under the introduction's first step (its OK out of reach),
        // so the HUD shows what the member had at the start: both orders are held on the server.
        std::size_t held = 0;
        int frames = 0;
        player.waitUntil("both orders on the server", [&] {
            if (++frames % 30 == 0)
                held = payments(data);
            return held >= 3;
        });
        EXPECT_EQ(serverCoins(data), before + 3 * PACK);
        EXPECT_EQ(payments(data), 3u);
    });
    EXPECT_EQ(serverCoins(data), before + 3 * PACK);
    EXPECT_EQ(payments(data), 3u);
}

} // namespace
