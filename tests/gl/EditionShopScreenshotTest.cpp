// The game's coin shop in the edition's look on a phone of 540 × 960, drawn by the GL renderer and
// held against its golden: the seven sample price points with the billing's euro price, the
// "popular" and "value" bands. With ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "DialogApp.h"
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "common/SourceRoot.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/payments/CPayments.h"
#include "match3/view/shop/VShop.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/shop/VCShop.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/payment/PaymentItem.h"
#include "orvane/scene/containers/Container.h"
#include "pwk/view/shop/ShopViewMakersPWK.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

TEST(EditionShopScreenshot, TheCoinShopWithTheSevenSamplePricePoints) {
    gl_test::withDialogApp(
        true,
        [](match3::CMain& app, testing_support::ManualLoop& loop) {
            auto payments = std::dynamic_pointer_cast<match3::CPayments>(app.cpayments);
            ASSERT_TRUE(payments);
            std::ifstream in(testsupport::sourceRoot() / "content/config/config.json");
            const orvane::Value config =
                orvane::Value::parse(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
            payments->setIAPs(config["items"]["prices"]["playstore"]);
            // As the billing prices the second item.
            app.member->me()->iaps[1]->price = "1,99 \u20AC";
            payments->showPayments().done();
            for (int i = 0; i < 150; ++i)
                loop.advance(10);
            auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
            const auto dialog = std::dynamic_pointer_cast<orvane::VMiniGameDialog>(ui.root()->layerDialogs->current);
            ASSERT_TRUE(dialog);
            const auto shop = std::dynamic_pointer_cast<match3::VShop>(dialog->view);
            ASSERT_TRUE(shop);
            ASSERT_EQ(shop->vpricepoints->numChildren(), 7);
            screenshot_assets::expectGolden("edition_shop", gl_test::capture(app));
            ui.hideAllDialogs();
            loop.advance(500);
        },
        [](match3::CMainFactories& factories) {
            factories.payments = [](match3::CMain& made) { return std::make_shared<match3::CPayments>(&made); };
            factories.vcShop = [](match3::CMain& made) {
                pwk::ShopViewMakersPWK::install();
                return std::make_shared<match3::VCShop>(&made);
            };
        });
}

} // namespace
