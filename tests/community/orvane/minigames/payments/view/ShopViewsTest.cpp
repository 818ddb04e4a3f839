// The shop's views with the base theme in English: the price-point tile's amount, sticker and
// layout, the list row's lines, picture and placement, and the shop dialog's choice of a row and
// its free-credits button.
#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/minigames/payments/view/VMiniGamePaymentDialog.h"
#include "orvane/minigames/payments/view/VMiniGamePaymentItem.h"
#include "orvane/minigames/payments/view/VMiniGamePaymentItemRenderer.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/MiniGameViewMakers.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/containers/InfiniteContainer.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"
#include "shellui/support/ShellUiTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orvane::PaymentItem;
using orvane::Promise;
using orvane::Value;
namespace community = orvane::community;

// Each item goes through PaymentItem::read, so a test sees the fields as read from a record. The
// id is built from the quantity, so items of one test need different quantities to get different
// ids: 5000 gives "pwk.mplay_5000". The price is the same for all of them.
std::shared_ptr<PaymentItem> itemOf(std::uint32_t quantity, std::uint32_t bonus, const std::string& tag = {}) {
    return PaymentItem::read({{"id", "pwk.mplay_" + std::to_string(quantity)},
                              {"quantity", quantity},
                              {"bonus", bonus},
                              {"price", "$4.99"},
                              {"tag", tag}});
}

class ShopViewsTest : public shellui_testing::ShellUiTest {
protected:
    // The makers are state shared beyond one test. They have to be installed before a test asks
    // the theme for a row or a dialog, as the casts to the community classes depend on them.
    ShopViewsTest() { orvane::MiniGameCommunityViews::install(); }
    // Puts the plain makers back, so that a test running later in the same process doesn't get the
    // community views.
    ~ShopViewsTest() override { orvane::MiniGameTheme::viewMakers() = orvane::MiniGameViewMakers::plain(); }

    // A tile with the parts the game's theme gives it, the title when asked.
    std::shared_ptr<orvane::VMiniGamePaymentItem> tile(bool withTitle) {
        auto made = std::make_shared<orvane::VMiniGamePaymentItem>(uiGame.get());
        // The card the game's theme puts under the parts, which takes the taps.
        made->addChild(std::make_shared<rt::Quad>(300, 400, 0xFFFFFF));
        // The title is optional because the tile's layout depends on it: with a title, the amount
        // moves down.
        if (withTitle) {
            made->addTitle(theme().createText());
            made->title->setText("Bag");
        }
        made->addQuantity(theme().createIconLabel());
        made->addPriceButton(theme().createButtonMain(std::string("price")));
        made->addStickerBackground(std::make_shared<rt::Quad>(80, 30, 0xFF0000));
        made->addStickerLabel(theme().createText());
        // The placement test's numbers come from this size: with a padding of 20, the button is
        // 300 - 2 * 20 = 260 wide and ends at 400 - 20 = 380.
        made->resize(300, 400);
        return made;
    }
    std::shared_ptr<community::VMiniGamePaymentItemRenderer> row() {
        auto made = std::dynamic_pointer_cast<community::VMiniGamePaymentItemRenderer>(theme().createPaymentItem());
        EXPECT_TRUE(made);
        made->resize(600, theme().paymentItemHeight);
        return made;
    }
};

TEST_F(ShopViewsTest, TheTileShowsTheGroupedAmountThePriceAndAStickerOnlyForPopularOrValue) {
    struct Case {
        const char* tag;
        const char* sticker; // empty: hidden
    };
    // "new" stands for a tag without a sticker and the last case for no tag; both must hide the
    // label and its background.
    const Case cases[] = {{"popular", "Popular"}, {"value", "Best value"}, {"new", ""}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        auto t = tile(false);
        t->setup({{}, itemOf(5000, 500, c.tag), nullptr});
        // The amount is the quantity and the bonus together, grouped by thousands: 5000 + 500
        // gives "5,500".
        EXPECT_EQ(t->quantity->label()->text(), "5,500");
        EXPECT_EQ(t->priceButton->label()->text(), "$4.99");
        // An empty string starts with its terminator, so the comparison is false just for the
        // cases that expect no sticker.
        EXPECT_EQ(t->stickerLabel->visible(), *c.sticker != 0);
        EXPECT_EQ(t->stickerBackground->visible(), *c.sticker != 0);
        if (*c.sticker) {
            EXPECT_EQ(t->stickerLabel->text(), c.sticker);
        }
    }
}

TEST_F(ShopViewsTest, TheTilePlacesItsPartsFromItsPaddingAndATapBuysItsItemOnceAtATime) {
    auto bare = tile(false);
    bare->setup({{}, itemOf(1000, 0), nullptr});
    // Without a title the amount takes the first place, right at the top padding.
    EXPECT_EQ(bare->quantity->y(), 20);
    EXPECT_EQ(bare->quantity->x(), 20);
    EXPECT_EQ(bare->priceButton->w(), 260);
    EXPECT_EQ(bare->priceButton->y() + bare->priceButton->h(), 380);

    auto titled = tile(true);
    // The purchase stays open until the test resolves this, which gives it time to tap while the
    // purchase runs.
    orvane::Deferred<void> pending;
    std::vector<std::shared_ptr<PaymentItem>> bought;
    const auto item = itemOf(2000, 0);
    titled->setup({{item}, item, [&](const std::shared_ptr<PaymentItem>& chosen) {
                       bought.push_back(chosen);
                       return pending.promise();
                   }});
    EXPECT_EQ(titled->title->y(), 20);
    // The top padding, the title's own height, then a gap of 20.
    EXPECT_EQ(titled->quantity->y(), 20 + titled->title->height() + 20);
    ui->root()->layerViews->addChild(titled);

    tap(*titled);
    advance(100);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0], item);
    // Disabled while the purchase runs.
    tap(*titled);
    advance(100);
    EXPECT_EQ(bought.size(), 1u);
    // Ends the first purchase; the time that follows lets the tile take taps again. The total is 2
    // after the third tap, so the tap made in between was dropped and not kept for later.
    pending.resolve();
    advance(1000);
    tap(*titled);
    advance(100);
    EXPECT_EQ(bought.size(), 2u);
}

TEST_F(ShopViewsTest, TheRowShowsTheBonusLineOnlyWithABonusAndCentresItsLines) {
    auto r = row();
    r->setData(community::VMiniGamePaymentItemRenderer::recordOf(*itemOf(1000, 0), 0));
    // Unlike the tile, the row neither groups the digits nor adds the bonus to the amount.
    EXPECT_EQ(r->itemText->text(), "1000 Coins");
    EXPECT_FALSE(r->bonusShown());
    EXPECT_EQ(r->priceText->text(), "$4.99");
    // A single line is centred on its own, rounded to a whole pixel.
    EXPECT_EQ(r->itemText->y(), std::round((r->h() - r->itemText->height()) / 2));
    // The price is aligned by its right edge, so its x depends on the width of its text.
    EXPECT_EQ(r->priceText->x() + r->priceText->width(), r->w() - r->paddingR);

    r->setData(community::VMiniGamePaymentItemRenderer::recordOf(*itemOf(10000, 2000), 3));
    EXPECT_EQ(r->itemText->text(), "10000 Coins");
    ASSERT_TRUE(r->bonusShown());
    EXPECT_EQ(r->bonusText->text(), "+2000 " + uiGame->lang.t("lib.payments.free"));
    // Two lines are centred as one block. In a row 100 high with lines of 30 and 20, the first
    // would start at (100 - 50) / 2 = 25 and the bonus at 55.
    const double pair = r->itemText->height() + r->bonusText->height();
    EXPECT_EQ(r->itemText->y(), std::round((r->h() - pair) / 2));
    EXPECT_EQ(r->bonusText->y(), r->itemText->y() + r->itemText->height());
    // The texts start after the picture.
    EXPECT_GE(r->itemText->x(), r->icon()->x() + r->icon()->width());

    // Anything but an item record changes nothing.
    r->setData(Value(7));
    // The number 7 is no record, so the row keeps the texts of the item set before it.
    EXPECT_EQ(r->itemText->text(), "10000 Coins");
}

TEST_F(ShopViewsTest, TheRowOfTheEighthItemTakesTheLastTextureAndWithoutTexturesHidesItsIcon) {
    // The rest of the test relies on a single texture: position 7 is then past the end of the list
    // and falls back to index 0, the last one.
    ASSERT_EQ(theme().paymentItemTextures.size(), 1u);
    auto r = row();
    r->setData(community::VMiniGamePaymentItemRenderer::recordOf(*itemOf(1000, 0), 7));
    ASSERT_TRUE(r->icon());
    EXPECT_TRUE(r->icon()->visible());
    EXPECT_EQ(r->iconTexture(), theme().paymentItemTextures[0]);

    // Emptied before the second row is made, so that row never has a texture to show.
    theme().paymentItemTextures.clear();
    auto bare = row();
    bare->setData(community::VMiniGamePaymentItemRenderer::recordOf(*itemOf(1000, 0), 7));
    // Either way of showing no picture is accepted: no icon at all, or a hidden one.
    EXPECT_TRUE(!bare->icon() || !bare->icon()->visible());
    // No room is kept for the absent picture; the text starts at the left padding.
    EXPECT_EQ(bare->itemText->x(), bare->paddingL);
}

TEST_F(ShopViewsTest, ChoosingARowBuysItAndClearsTheChoiceSoTheSameRowBuysAgainAfterAFailure) {
    auto dialog = std::dynamic_pointer_cast<community::VMiniGamePaymentDialog>(theme().createPaymentDialog());
    ASSERT_TRUE(dialog);
    std::vector<std::shared_ptr<PaymentItem>> items{itemOf(1000, 0), itemOf(2000, 0), itemOf(5000, 500)};
    std::vector<std::shared_ptr<PaymentItem>> bought;
    orvane::VMiniGamePaymentDialog::Setup setup;
    setup.items = items;
    // Every purchase fails at once, so the second choice of the row comes after a failure.
    setup.purchaseFn = [&](const std::shared_ptr<PaymentItem>& chosen) {
        bought.push_back(chosen);
        return Promise<void>::rejectedWith("cancelled");
    };
    dialog->setupShop(setup);
    ASSERT_EQ(dialog->list->items()->size(), 3u);
    // No offer wall: no button, and the list takes the whole inner height.
    EXPECT_FALSE(dialog->offerwall->visible());
    EXPECT_EQ(dialog->list->h(), dialog->innerH());

    dialog->list->setSelectedIndex(2);
    // -1 means no row is chosen. The choice is cleared within the call itself, with no clock step,
    // and this lets choosing index 2 again count as a new choice.
    EXPECT_EQ(dialog->list->selectedIndex(), -1);
    dialog->list->setSelectedIndex(2);
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[0], items[2]);
    EXPECT_EQ(bought[1], items[2]);

    int offers = 0;
    // The button's visibility follows from this function being set; the same dialog is set up a
    // second time to show it.
    setup.offerwallFn = [&] { ++offers; };
    dialog->setupShop(setup);
    ASSERT_TRUE(dialog->offerwall->visible());
    EXPECT_EQ(dialog->offerwall->w(), dialog->innerW());
    // The button reaches 20 below the inner area's bottom edge, yet the list still gives up the
    // button's full height and a gap of 10: a button 60 high would shorten the list by 70.
    EXPECT_EQ(dialog->offerwall->y() + dialog->offerwall->h(), dialog->innerB() + 20);
    EXPECT_EQ(dialog->list->h(), dialog->innerH() - (dialog->offerwall->h() + 10));
    dialog->offerwall->click();
    EXPECT_EQ(offers, 1);
}

} // namespace
