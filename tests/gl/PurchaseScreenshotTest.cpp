// What a purchase shows the player of a 540 × 960 phone, in French: the desktop store's purchase
// sheet over the coin shop, on the classic layer as the game's device dialogs draw it, and the
// alert of a paid purchase whose coins come later. With ORVANE_UPDATE_GOLDENS set, the captures
// become the goldens.
#include "DialogApp.h"
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellWindow.h"
#include "common/PromiseOutcome.h"
#include "match3/controller/app/CMain.h"
#include "orvane/Err.h"
#include "orvane/display/UIContainer.h"
#include "orvane/localization/Lang.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/device/StageDialogs.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Image.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

void loadFrench(orvane::Lang& lang) {
    lang.changeFromText("fr", screenshot_assets::readText(screenshot_assets::kSource / "content/lang/fr.json"));
}

TEST(PurchaseScreenshot, TheStoresSheetAsksToConfirmThePackOverTheShop) {
    testing_support::ManualLoop loop;
    rt::Window window{gl_test::phoneWindow()};
    auto renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    rt::Scene scene{renderer};
    window.attach(&scene);
    scene.start();
    // The classic stage of the game's window, sized as the game sizes it.
    auto classic = std::make_shared<rt::classic::Stage>(window.width(), window.height());
    window.setClassicStage(classic);
    orvane::UIContainer::resetForTesting();
    {
        // The shop as the edition draws it.
        auto backdrop = rt::Texture::fromBitmapData(
            rt::BitmapCodec::decode(screenshot_assets::readFile(screenshot_assets::kAssets / "shop_backdrop.png")), {},
            nullptr, renderer);
        loop.flush();
        auto shop = scene.stage()->addChild(std::make_shared<rt::Image>(backdrop));
        shop->setWidth(scene.stage()->stageWidth());
        shop->setHeight(scene.stage()->stageHeight());

        orvane::Lang lang;
        loadFrench(lang);
        orvane::StageDialogs dialogs(*classic);
        // As the game's sheet names the 5 500 coins of the $4.99 pack; the device's confirmation size.
        auto answer = testing_support::watch(dialogs.showConfirm(
            lang.t("payments.confirm.text", {{"quantity", lang.number(5500)}, {"price", "$4.99"}}),
            lang.t("payments.confirm.title"), lang.t("lib.general.buy"), lang.t("lib.general.cancel"), 400, 200));
        loop.advance(30 * 1000.0 / 60 + 0.001);
        screenshot_assets::expectGolden("purchase_sheet", *scene.drawToBitmapData(*scene.stage()));
        EXPECT_FALSE(answer->settled());
    }
    window.setClassicStage(nullptr);
    orvane::UIContainer::resetForTesting();
}

TEST(PurchaseScreenshot, APaidPurchaseWhoseCoinsComeLaterSaysSo) {
    gl_test::withDialogApp(true, [](match3::CMain& app, testing_support::ManualLoop& loop) {
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        ui.showAlert(app.lang.t("lib.payments.error.pending"), app.lang.t("lib.payments.error.title")).done();
        for (int i = 0; i < 100; ++i)
            loop.advance(10);
        ASSERT_TRUE(std::dynamic_pointer_cast<orvane::VMiniGameDialogAlert>(ui.root()->layerDialogs->current));
        screenshot_assets::expectGolden("edition_purchase_pending", gl_test::capture(app));
        ui.hideAllDialogs();
        loop.advance(500);
    });
}

TEST(PurchaseScreenshot, AFailedPurchaseSaysWhyInTheLanguage) {
    gl_test::withDialogApp(true, [](match3::CMain& app, testing_support::ManualLoop& loop) {
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        ui.showError(orvane::Reason(orvane::Err("payment.alreadyOwned")), app.lang.t("lib.error.payment.failed"))
            .done();
        for (int i = 0; i < 100; ++i)
            loop.advance(10);
        screenshot_assets::expectGolden("edition_purchase_failed", gl_test::capture(app));
        ui.hideAllDialogs();
        loop.advance(500);
    });
}

} // namespace
