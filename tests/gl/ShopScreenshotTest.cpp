// The currency shop on a phone of 540 × 960 with the base theme, drawn by the GL renderer and held
// against its golden: the seven sample price points as the payments controller shows them. With
// ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellGame.h"
#include "common/SourceRoot.h"
#include "orvane/minigames/payments/MiniGamePayments.h"
#include "orvane/minigames/payments/view/VMiniGamePaymentDialog.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/MiniGameViewMakers.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/OrvaneScene.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Quad.h"
#include "shellui/support/TestUi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

TEST(ShopScreenshot, TheCurrencyShopWithTheSevenSamplePricePoints) {
    gl_test::withShellGame(
        [&](shellui_testing::UiGame& shellGame, testing_support::ManualLoop& loop) {
            auto* game = &shellGame;
            auto& ui = *game->shellUi;
            ui.root()->layerViews->addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));
            // The badge follows the player's account, which the game sets on the UI.
            auto account = std::make_shared<shellui_testing::TestAccount>();
            account->balance = 1250;
            ui.account = account;

            auto payments = std::make_shared<orvane::MiniGamePayments>(game);
            game->payments = payments;
            std::ifstream in(testsupport::sourceRoot() / "content/config/config.json");
            const orvane::Value config =
                orvane::Value::parse(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
            payments->setIAPs(config["items"]["prices"]["playstore"]);
            payments->showPayments().done();
            loop.advance(1500);
            const auto shop =
                std::dynamic_pointer_cast<orvane::community::VMiniGamePaymentDialog>(ui.root()->layerDialogs->current);
            ASSERT_TRUE(shop);
            ASSERT_EQ(shop->shop.items.size(), 7u);
            EXPECT_FALSE(shop->offerwall->visible());

            const rt::BitmapData shot = *game->scene->instance()->drawToBitmapData(*game->scene->instance()->stage());
            ASSERT_EQ(shot.width, 540u);
            ASSERT_EQ(shot.height, 960u);
            screenshot_assets::expectGolden("shop_dialog", shot);
            ui.hideAllDialogs();
            loop.advance(500);
            payments->dispose();
        },
        {{640, 1136}});
    orvane::MiniGameTheme::viewMakers() = orvane::MiniGameViewMakers::plain();
}

} // namespace
