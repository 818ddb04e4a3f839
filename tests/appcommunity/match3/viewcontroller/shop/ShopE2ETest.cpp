// The coin shop in the booted edition against the stand-in and the desktop billing with the
// sample settings' catalogue: opening it from the HUD, a purchase verified by the server and
// credited through its "payment" message, the grid and its tiles, the credit's flight on the
// manual clock, and the purchase failures.
#include "common/SourceRoot.h"
#include "game/support/EntryTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/payments/CPayments.h"
#include "match3/view/shop/VShop.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/view/ui/VPremium.h"
#include "match3/view/ui/VUI.h"
#include "match3/viewcontroller/shop/VCShop.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogMessage.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"
#include "orvane/multiplatform/payment/PaymentAPI.h"
#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/view/shop/VPricePoint.h"
#include "runtime/display/Image.h"
#include "runtime/native/Settings.h"
#include "services/StandInServer.h"
#include "testing/runtime/native/ScriptedStoreBilling.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orvane::Value;

// A button without a text label reads as an empty string, so a comparison fails plainly instead of
// throwing.
std::string label(const orvane::Button& button) {
    return button.textLabel().value_or("");
}

// Keeps each tracked page in order of arrival. It is added to the analytics when the services are
// wired, so a test can check that opening the shop was reported.
class PageRecorder : public orvane::AnalyticsService {
public:
    void trackPage(const std::string& page) override { pages.push_back(page); }
    std::vector<std::string> pages;
};

class ShopE2E : public game_testing::EntryTest {
protected:
    ShopE2E() {
        // The stand-in also checks the store's signature.
        standIn->stop();
        standIn = services_testing::startStandIn(data.path() / "server", 4, testsupport::sourceRoot() / "content",
                                                 [](devserver::Settings& settings) {
                                                     settings.assetsDir = testsupport::sourceRoot() / "assets";
                                                     settings.verifPublicKeyPem = fixture("test_verif_public.pem");
                                                     settings.storePublicKeyPem = fixture("test_store_public.pem");
                                                 });
        // The desktop billing on the sample settings' catalogue, signed with the test store key.
        rt::Settings& settings = rt::Settings::shared();
        settings.mergeFile(testsupport::sourceRoot() / "settings.sample.json");
        // This private key signs the desktop purchases, and the server holds the matching public
        // key. If the two came from different pairs, the server would refuse the purchase.
        settings.set("billingPrivateKey",
                     (testsupport::fixturesRoot() / "devserver" / "test_store_private.pem").string());
        // The catalogue and the key must be in the settings by now, as fromSettings() builds the
        // billing from them. The scripted billing wraps the desktop one, so a purchase takes the
        // real path unless a test makes the next one fail.
        billing = std::make_shared<rt::ScriptedStoreBilling>(rt::DesktopStoreBilling::fromSettings());
        rt::StoreBilling::setShared(billing);
        wiring.servicesWired = [this](orvane::ExternalAPI& facade) {
            facade.privacy()->consent("both", 1);
            facade.analytics()->addService(pages);
            facade.payment()->setPaymentUrl(restUrl() + "/action/payment");
        };
    }
    ~ShopE2E() override {
        // The entry goes before the shared billing is cleared, so nothing in it is left using a
        // billing that has gone.
        entry.reset();
        rt::StoreBilling::setShared(nullptr);
    }

    // The checks here are EXPECT, since ASSERT needs a function that returns nothing. After a
    // failed start the function therefore carries on. The returned game belongs to the entry and
    // is valid only as long as it.
    pwk::CMainPWK& boot() {
        startEntry();
        EXPECT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
        auto& game = *entry->game();
        // The store has priced the catalogue once the member is in.
        EXPECT_TRUE(runUntil([&] { return !game.member->me()->iaps.empty(); }));
        return game;
    }
    std::shared_ptr<orvane::MiniGameUI> ui() {
        return std::dynamic_pointer_cast<orvane::MiniGameUI>(entry->game()->ui);
    }
    std::shared_ptr<orvane::VMiniGameDialogViewStack> stack() { return ui()->root()->layerDialogs; }
    // The shop dialog on the dialog stack, when there is one.
    std::shared_ptr<orvane::VMiniGameDialog> shopDialog() {
        for (const auto& view : stack()->views)
            if (auto dialog = std::dynamic_pointer_cast<orvane::VMiniGameDialog>(view))
                if (std::dynamic_pointer_cast<match3::VShop>(dialog->view))
                    return dialog;
        return nullptr;
    }
    std::shared_ptr<match3::VShop> shop() {
        const auto dialog = shopDialog();
        return dialog ? std::dynamic_pointer_cast<match3::VShop>(dialog->view) : nullptr;
    }
    // Tiles come in catalogue order. Without a shop the list is empty, and a child of another type
    // gives a null entry, so tests that index into it check the size or the pointer where that
    // matters.
    std::vector<std::shared_ptr<pwk::VPricePoint>> tiles() {
        std::vector<std::shared_ptr<pwk::VPricePoint>> out;
        if (const auto grid = shop())
            for (int i = 0; i < grid->vpricepoints->numChildren(); ++i)
                out.push_back(std::dynamic_pointer_cast<pwk::VPricePoint>(grid->vpricepoints->getChildAt(i)));
        return out;
    }
    // Null when the stack is empty or its current view is not a message dialog.
    std::shared_ptr<orvane::VMiniGameDialogMessage> shown() {
        return std::dynamic_pointer_cast<orvane::VMiniGameDialogMessage>(stack()->current);
    }
    // The message box over everything, when there is one.
    std::shared_ptr<orvane::VMiniGameDialogMessage> errorBox() {
        const auto root = ui()->root();
        // Goes from the last child to the first because later children are drawn on top, so the
        // box found is the uppermost.
        for (int i = root->numChildren() - 1; i >= 0; --i)
            if (auto box = std::dynamic_pointer_cast<orvane::VMiniGameDialogMessage>(root->getChildAt(i)))
                return box;
        return nullptr;
    }
    // Moves the manual clock by 40 * 50 = 2000 ms. Small steps let animations and the timers they
    // start in turn run as they would over several frames, which one jump might not.
    void settleDialogs() {
        for (int i = 0; i < 40; ++i)
            loop.advance(50);
    }
    match3::VUI& hud() {
        auto* made = dynamic_cast<match3::VUI*>(entry->game()->vcmain().vui());
        // The function returns a reference and can't report a missing HUD as null, so it throws
        // and the test fails at that point.
        if (!made)
            throw std::logic_error("no HUD");
        return *made;
    }
    bool openShop() {
        // The result is held while the loop runs until the shop is on the stack. The wait looks at
        // the stack alone, so a shop already open satisfies it at once.
        auto opened = entry->game()->cpayments->showPayments();
        return runUntil([&] { return shop() != nullptr; });
    }
    std::shared_ptr<orvane::PaymentItem> item(const std::string& id) {
        for (const auto& held : entry->game()->member->me()->iaps)
            if (held->id == id)
                return held;
        return nullptr;
    }
    // Coins in flight are children of this root, so the rise in this count is the number of coins
    // flying.
    int displayedChildren() { return match3::Match3Theme::of(*entry->game())->displayRoot()->numChildren(); }

    std::shared_ptr<rt::ScriptedStoreBilling> billing;
    std::shared_ptr<PageRecorder> pages = std::make_shared<PageRecorder>();
};

TEST_F(ShopE2E, TheCoinBadgeOpensTheShopAndABoughtItemIsCreditedByTheServerWhenItsCoinsLand) {
    auto& game = boot();
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::CPayments>(game.cpayments));
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::VCShop>(game.vcshop));
    settleDialogs();
    auto& me = *game.member->me();
    const std::string memberId = *me.memberId;
    // The server's record and the device's balance start equal, which lets the test tell below
    // which of the two has moved.
    const auto before = record(memberId)["premium"].get<std::int64_t>();
    ASSERT_EQ(me.premium(), before);
    const std::string shownBefore = label(*hud().premium);

    hud().premium->click();
    ASSERT_TRUE(runUntil([&] { return shop() != nullptr; })) << orvane::Log::logs();
    settleDialogs();
    EXPECT_NE(std::find(pages->pages.begin(), pages->pages.end(), "shop"), pages->pages.end());
    const auto shopTiles = tiles();
    ASSERT_EQ(shopTiles.size(), 7u);
    ASSERT_TRUE(shopTiles[2]);
    EXPECT_EQ(shopTiles[2]->paymentItem->id, "pwk.mplay_4.99usd");

    requests(true);
    shopTiles[2]->click();
    // The purchase-complete dialog comes with the server's "payment" message.
    ASSERT_TRUE(runUntil([&] { return shown() && shown() != shopDialog(); })) << orvane::Log::logs();
    settleDialogs();
    // One verification call is enough for a purchase; the credit itself comes back through
    // polling.
    EXPECT_EQ(requestsTo("/action/payment").size(), 1u);
    EXPECT_FALSE(requestsTo("/polling").empty());
    const auto total = record(memberId)["premium"].get<std::int64_t>();
    // The item's 5000 coins and its bonus of 500 are on the server's record before the device
    // shows any of them.
    EXPECT_EQ(total, before + 5000 + 500);
    // Nothing credited on the device yet.
    EXPECT_EQ(me.premium(), before);

    const auto complete = shown();
    auto ok = std::dynamic_pointer_cast<orvane::Button>(complete->buttons->getChildAt(0));
    ASSERT_TRUE(ok);
    // Taken before the click. New coins are appended after the existing children, so this count is
    // also the index of the first coin.
    const int shownChildren = displayedChildren();
    const auto root = match3::Match3Theme::of(game)->displayRoot();
    // The button's centre and the badge's origin are converted to the root's coordinates, the
    // space in which the coins move. Without this the distances below would compare points from
    // different spaces.
    const rt::Point button = root->globalToLocal(ok->localToGlobal({ok->w() / 2, ok->h() / 2}));
    const rt::Point badge = root->globalToLocal(hud().premiumIcon()->localToGlobal({0, 0}));
    const double closed = loop.now();
    ok->click();
    // Coins in flight from the button, the label as it was.
    ASSERT_TRUE(runUntil([&] { return displayedChildren() > shownChildren; }));
    // ln 5500 is about 8.61, times 3 is 25.84, and the fraction is dropped.
    EXPECT_EQ(displayedChildren() - shownChildren, 25); // 3 ln 5500
    loop.advance(20);
    const auto coin = root->getChildAt(shownChildren);
    const auto distance = [&](const rt::Point& p) { return std::hypot(coin->x() - p.x, coin->y() - p.y); };
    // After 20 ms the coin must still be near the button and far from the badge, which fixes the
    // direction of the flight. The limit is wide enough for coins that don't all start at the very
    // centre.
    EXPECT_LT(distance(button), 260) << coin->x() << "," << coin->y() << " button " << button.x << "," << button.y;
    EXPECT_GT(distance(badge), 400) << badge.x << "," << badge.y;
    EXPECT_EQ(label(*hud().premium), shownBefore);
    EXPECT_EQ(me.premium(), before);
    ASSERT_TRUE(runUntil([&] { return me.premium() == total; }));
    // Measured from just before the click, so a balance that moved as the dialog closed, without
    // waiting for the coins, would fail here.
    EXPECT_GE(loop.now() - closed, 1500);
    EXPECT_EQ(label(*hud().premium), std::to_string(total));
    EXPECT_NE(label(*hud().premium), shownBefore);
    settleDialogs();
    // Only the purchase-complete dialog has closed; the shop beneath it is the current view again.
    EXPECT_EQ(stack()->current, shopDialog());
    ASSERT_TRUE(shop());
}

std::shared_ptr<orvane::PaymentItem> paymentItem(const std::string& id, const std::string& price,
                                                 const std::string& tag = "") {
    // Built from JSON fields as a catalogue entry is. The quantity of 100 and the bonus of 10 make
    // the 110 that a tile shows.
    return orvane::PaymentItem::read({{"id", id}, {"quantity", 100}, {"bonus", 10}, {"price", price}, {"tag", tag}});
}

TEST_F(ShopE2E, TilesSitInRowsOfThreeCentredOnTheWidestRowWithTheirPicturesPricesAndBands) {
    auto& game = boot();
    settleDialogs();
    const auto texture = [&](const std::string& name) { return game.cassets->getMainTexture(name); };
    const double width = 1000;
    // One and two items leave the only row short, three fill it, and seven need a third row and
    // run past the last picture.
    for (const std::size_t count : {1u, 2u, 3u, 7u}) {
        SCOPED_TRACE(count);
        std::vector<std::shared_ptr<orvane::PaymentItem>> items;
        for (std::size_t i = 0; i < count; ++i)
            items.push_back(paymentItem("item" + std::to_string(i), "$1"));
        auto grid = std::make_shared<match3::VShop>(&game);
        grid->setup({game.player, items, nullptr});
        grid->resize(width, 1500);
        ASSERT_EQ(grid->vpricepoints->numChildren(), static_cast<int>(count));
        // The scroller starts 150 down and takes the rest of the height: 1500 - 150 = 1350.
        EXPECT_EQ(grid->vscroller->y(), 150);
        EXPECT_EQ(grid->vscroller->h(), 1350);
        EXPECT_FALSE(grid->vscroller->scrollingX);
        // Tiles are 300 wide with gaps of 20, so a row measures 300, 620 or, from three items on,
        // 940. In a width of 1000 that gives a shift of 350, 190 or 30; half a pixel would be
        // dropped by the integer shift.
        const double widest = count >= 3 ? 940 : 320.0 * count - 20;
        const double shift = static_cast<double>(static_cast<int>(width - widest) >> 1);
        for (std::size_t k = 0; k < count; ++k) {
            const auto tile =
                std::dynamic_pointer_cast<pwk::VPricePoint>(grid->vpricepoints->getChildAt(static_cast<int>(k)));
            ASSERT_TRUE(tile);
            // Every row takes the shift of the widest one, so a short last row starts at the left
            // and isn't centred by itself. The seventh tile, k = 6, is in column 0 of row 2, at x
            // = 30 and y = 1040.
            EXPECT_EQ(tile->x(), 320.0 * (k % 3) + shift) << k;
            EXPECT_EQ(tile->y(), 520.0 * (k / 3)) << k;
            EXPECT_EQ(tile->w(), 300);
            EXPECT_EQ(tile->h(), 500);
            const auto picture = std::dynamic_pointer_cast<rt::Image>(tile->display);
            ASSERT_TRUE(picture);
            // There are pictures 0 to 4, and items beyond the fifth share the last one.
            EXPECT_EQ(picture->texture(), texture("bank_coins_" + std::to_string(std::min<std::size_t>(k, 4)))) << k;
            EXPECT_EQ(picture->x(), 150);
            EXPECT_EQ(picture->y(), 230);
        }
        grid->dispose();
    }

    // Prices and bands.
    const struct {
        const char* price;
        const char* tag;
        const char* shownPrice;
        const char* shownAgain; // at the next opening: the item keeps its text and loses its next "€"
        const char* band;       // empty: none
        std::uint32_t outline;
    } cases[] = {
        {"1,99 \u20AC", "value", "1,99  EUR", "1,99  EUR", "bank_sticker_background_blue", 0x053057},
        {"2 \u20AC 2 \u20AC", "popular", "2  EUR 2 \u20AC", "2  EUR 2  EUR", "bank_sticker_background_pink", 0x6A1233},
        {"$3", "other", "$3", "$3", "", 0},
        {"$4", "", "$4", "$4", "", 0},
    };
    // Made once and passed to both grids, so the second opening starts from the prices the first
    // one left behind.
    std::vector<std::shared_ptr<orvane::PaymentItem>> items;
    for (const auto& c : cases)
        items.push_back(paymentItem(std::string("tagged_") + c.tag, c.price, c.tag));
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        auto grid = std::make_shared<match3::VShop>(&game);
        grid->setup({game.player, items, nullptr});
        grid->resize(width, 1500);
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            const auto& c = cases[k];
            SCOPED_TRACE(c.price);
            const auto tile =
                std::dynamic_pointer_cast<pwk::VPricePoint>(grid->vpricepoints->getChildAt(static_cast<int>(k)));
            // The band's parts exist on every tile; without a band they are hidden, not missing.
            ASSERT_TRUE(tile && tile->priceButton && tile->stickerBackground && tile->stickerLabel);
            const std::string price = opening == 0 ? c.shownPrice : c.shownAgain;
            EXPECT_EQ(items[k]->price, price);
            EXPECT_EQ(label(*tile->priceButton), price);
            EXPECT_EQ(tile->quantity->text(), game.lang.number(110));
            // An empty band name means none is expected, which covers both an unknown tag and an
            // item with no tag.
            const bool banded = *c.band != 0;
            EXPECT_EQ(tile->stickerBackground->visible(), banded);
            EXPECT_EQ(tile->stickerLabel->visible(), banded);
            if (!banded)
                continue;
            EXPECT_EQ(tile->stickerLabel->text(), game.lang.t(std::string("lib.payments.tags.") + c.tag));
            EXPECT_EQ(std::dynamic_pointer_cast<rt::Image>(tile->stickerBackground)->texture(), texture(c.band));
            EXPECT_EQ(tile->stickerBackground->x(), -20);
            EXPECT_EQ(tile->stickerBackground->y(), 100);
            // From -20 with a width of 340 the band reaches 320, so it overhangs the 300 wide tile
            // by 20 on either side.
            EXPECT_EQ(tile->stickerBackground->width(), 340);
            EXPECT_EQ(tile->stickerLabel->y(), 97);
            const auto& style = tile->stickerLabel->settings()->style;
            ASSERT_TRUE(style);
            EXPECT_EQ(style->outerColor(), c.outline);
            EXPECT_DOUBLE_EQ(style->outerWidth(), 0.4 * orvane::TextSettings::WIDEST_OUTLINE);
        }
        grid->dispose();
    }

    // A second request while the shop is being priced or shown does nothing.
    auto first = game.cpayments->showPayments();
    auto again = game.cpayments->showPayments();
    // The second call is finished at once while the first is still under way, so callers needn't
    // wait for a shop they didn't open.
    EXPECT_TRUE(again.resolved());
    ASSERT_TRUE(runUntil([&] { return shop() != nullptr; }));
    settleDialogs();
    const std::size_t views = stack()->views.size();
    const auto shownShop = shopDialog();
    EXPECT_TRUE(game.cpayments->showPayments().resolved());
    settleDialogs();
    // Neither the number of views nor the dialog itself has changed, so the third call neither
    // stacked another shop nor replaced the one shown.
    EXPECT_EQ(stack()->views.size(), views);
    EXPECT_EQ(shopDialog(), shownShop);
    // The catalogue's euro price, as the billing prices it, shown the same at the next opening.
    const auto euro = item("pwk.mplay_1.99usd");
    ASSERT_TRUE(euro);
    // The item held by the member carries the rewritten price, not just the tile, so the next
    // opening finds no euro sign to replace.
    EXPECT_EQ(euro->price, "1,99  EUR");
    EXPECT_EQ(label(*tiles()[1]->priceButton), "1,99  EUR");
    shownShop->closeByUser();
    settleDialogs();
    // The old shop must be gone before the next opening, or the wait in openShop() would end on it
    // straight away.
    ASSERT_EQ(shop(), nullptr);
    ASSERT_TRUE(openShop());
    settleDialogs();
    EXPECT_EQ(label(*tiles()[1]->priceButton), "1,99  EUR");
    EXPECT_EQ(tiles()[5]->paymentItem->id, "pwk.mplay_39.99usd");
    EXPECT_EQ(std::dynamic_pointer_cast<rt::Image>(tiles()[6]->display)->texture(), texture("bank_coins_4"));
}

TEST_F(ShopE2E, ACreditFliesItsCoinsFromTheButtonAndMovesTheBalanceByItsRiseWhenTheyLand) {
    auto& game = boot();
    settleDialogs();
    auto& me = *game.member->me();
    struct Case {
        const char* name;
        // Added to the balance as it stands when the coins land, so it may be zero or negative.
        // The flight has 3 ln(rise) coins, 20 for a rise of 1000, and 5 where there is no gain.
        std::int64_t rise; // total − balance
        bool offline;
        std::uint32_t spentInFlight;
        int coins; // 0: no flight
    };
    const Case cases[] = {
        {"a thousand more", 1000, false, 0, 20},  {"the same", 0, false, 0, 5},
        {"below the balance", -300, false, 0, 5}, {"a spend in flight", 1000, false, 900, 20},
        {"replayed offline", 1000, true, 0, 0},
    };
    // Raised before each use, so every message in the loop has an id of its own.
    std::int64_t id = 9000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me.setPremium(5000);
        // The balance is set directly, so the change is signalled by hand for the views that show
        // it. Every case thus starts from 5000.
        me.signalChanged.dispatch();
        const std::int64_t total = 5000 + c.rise;
        // Handing the message straight to the polling leaves the server out of it, so the total
        // can be any value and the same message can also be played as an offline one.
        game.polling->handleHttpResponse(
            Value::array({{{"id", ++id}, {"type", "payment"}, {"data", {{"premium", total}}}}}), c.offline);
        ASSERT_TRUE(runUntil([&] { return shown() != nullptr; }));
        settleDialogs();
        const auto complete = shown();
        ASSERT_TRUE(complete);
        auto ok = std::dynamic_pointer_cast<orvane::Button>(complete->buttons->getChildAt(0));
        ASSERT_TRUE(ok);
        const int before = displayedChildren();
        ok->click();
        if (c.coins) {
            ASSERT_TRUE(runUntil([&] { return displayedChildren() > before; }));
        } else {
            // With no flight there is no event to wait for, so two seconds pass to show that no
            // coins appear late.
            settleDialogs();
        }
        EXPECT_EQ(displayedChildren() - before, c.coins);
        if (c.spentInFlight) {
            // The spend takes effect on the device at once, while the coins are flying: 5000 - 900
            // = 4100.
            ASSERT_TRUE(game.cpayments->consumePremium(c.spentInFlight, "booster"));
        }
        const std::uint32_t inFlight = me.premium();
        EXPECT_EQ(inFlight, 5000 - c.spentInFlight);
        settleDialogs(); // two seconds: every flight has landed
        loop.advance(1000);
        EXPECT_EQ(displayedChildren(), before);
        // The landing adds the rise and doesn't set the total. With 900 spent in flight the result
        // is 4100 + 1000 = 5100; setting the total of 6000 would give the spent coins back. An
        // offline replay leaves 5000.
        const std::int64_t expected = c.offline ? 5000 : 5000 - static_cast<std::int64_t>(c.spentInFlight) + c.rise;
        EXPECT_EQ(me.premium(), static_cast<std::uint32_t>(expected));
        EXPECT_EQ(label(*hud().premium), std::to_string(expected));
    }
}

TEST_F(ShopE2E, AFailedPurchaseShowsItsOwnWayAndTheShopStaysOpen) {
    auto& game = boot();
    settleDialogs();
    ASSERT_TRUE(openShop());
    settleDialogs();
    const auto shopShown = shopDialog();
    const std::string failedText = game.lang.t("lib.error.payment.failed");
    // Cancelling shows nothing, since the player chose it. An item the store hasn't loaded brings
    // an alert with a text of its own, and an error from the store brings the box with the general
    // failure text.
    const struct {
        const char* name;
        std::optional<rt::StoreBilling::Failure> failure;
        bool notLoaded;
        const char* shown; // "": nothing; "warning": an alert on the stack; "error": the box
    } cases[] = {
        {"cancelled",
         rt::StoreBilling::Failure{rt::DesktopStoreBilling::CODE_CANCELLED, "cancelled by the user", {}, {}}, false,
         ""},
        {"not loaded", std::nullopt, true, "warning"},
        {"store error", rt::StoreBilling::Failure{"6", "store.broken", {}, {}}, false, "error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requests(true);
        const auto tile = tiles()[0];
        ASSERT_TRUE(tile);
        if (c.failure)
            billing->failNextPurchase(*c.failure);
        // The case without a scripted failure fails through this flag alone, which is set on the
        // item the tile holds.
        tile->paymentItem->loadedByStore = !c.notLoaded;
        const std::size_t views = stack()->views.size();
        tile->click();
        settleDialogs();
        // None of the three ends in a completed purchase, so there is nothing for the server to
        // verify.
        EXPECT_TRUE(requestsTo("/action/payment").empty());
        const auto box = errorBox();
        if (*c.shown == 0) {
            EXPECT_EQ(box, nullptr);
            EXPECT_EQ(stack()->views.size(), views);
        } else if (std::string(c.shown) == "warning") {
            EXPECT_EQ(box, nullptr);
            // The alert joins the dialog stack and raises its count by one, whereas the error box
            // is a child of the root, outside the stack. That is why the two are looked for in
            // different places.
            ASSERT_EQ(stack()->views.size(), views + 1);
            const auto alert = std::dynamic_pointer_cast<orvane::VMiniGameDialog>(stack()->current);
            ASSERT_TRUE(alert && alert->message);
            EXPECT_EQ(alert->message->text().find(failedText), std::string::npos);
            // Closed here so that the shop is current again for the checks below and the next case
            // starts from the same stack.
            alert->closeByUser();
            settleDialogs();
        } else {
            ASSERT_TRUE(box && box->message);
            EXPECT_NE(box->message->text().find(failedText), std::string::npos) << box->message->text();
            box->close->click();
            settleDialogs();
        }
        // Comparing with the dialog from before the loop shows that the shop stayed open and
        // wasn't closed and opened anew.
        EXPECT_EQ(shopDialog(), shopShown);
        EXPECT_EQ(stack()->current, shopShown);
        tile->paymentItem->loadedByStore = true;
    }
}

} // namespace
