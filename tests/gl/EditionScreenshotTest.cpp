// The level preview of the eighth level and the purchase dialog of three bombs in the edition's look
// (its theme over the main atlas, in French) on a 540 × 960 phone, held against their goldens.
#include "DialogApp.h"
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellWindow.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/app/seams/IVCPlayer.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/model/player/Player.h"
#include "match3/view/game/objectives/VObjectivesBackground.h"
#include "match3/view/levels/VLevelPreviewBoosters.h"
#include "match3/view/levels/VLevelPreviewDialog.h"
#include "match3/view/player/VBoosterPurchaseDialog.h"
#include "match3/view/player/VLivesDialog.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/levels/VCLevels.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/text/Text.h"
#include "pwk/controller/assets/CAssetsPWK.h"
#include "pwk/controller/levels/CGamePWK.h"
#include "pwk/view/player/VBoosterPWK.h"
#include "pwk/view/theme/PWKTheme.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Quad.h"
#include "runtime/text/GlyphAtlas.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The texts and view types are checked before the picture, so a wrong title or a view from the
// plain theme is reported by name and not just as differing pixels.
TEST(EditionScreenshot, ThePreviewOfTheEighthLevelInTheEditionsLook) {
    gl_test::withDialogApp(
        true,
        [](match3::CMain& app, testing_support::ManualLoop& loop) {
            // Kept whole for the length of the body, because the dialog's level belongs to the
            // episode held beside it.
            const auto preview = gl_test::showEighthLevelPreview(app, loop);
            const auto& dialog = preview.dialog;
            ASSERT_TRUE(dialog);
            // The expected words come from the app's own language table, so the test holds for the
            // French texts without spelling them out. The number is the level's id.
            EXPECT_EQ(dialog->title->text(), app.lang.t("lib.general.level") + " 8");
            EXPECT_EQ(dialog->play->textLabel(), app.lang.t("lib.general.play"));
            // The level's objectives on the edition's inset, and the edition's booster button.
            EXPECT_TRUE(std::dynamic_pointer_cast<match3::VObjectivesBackground>(dialog->vobjectives));
            // Fatal on purpose: the next check reads the first element, which an empty list does
            // not have.
            ASSERT_EQ(dialog->vboosters->vboosters.size(), 1u);
            EXPECT_TRUE(std::dynamic_pointer_cast<pwk::VBoosterPWK>(dialog->vboosters->vboosters.front()));
            screenshot_assets::expectGolden("edition_levels_preview_8", gl_test::capture(app));
        },
        // The edition's runs, whose objectives show the edition's skins.
        [](match3::CMainFactories& factories) {
            // The shared setup leaves this entry alone, so the replacement made here is what the
            // app is created with.
            factories.game = [](match3::CMain& made) { return std::make_shared<pwk::CGamePWK>(&made); };
        });
}

// Unlike the preview, this test passes no adjust function and so keeps the setup's factory table
// as it is. The dialog is opened through the view-controller with a ready-made pack, so no shop
// has to be visited first.
TEST(EditionScreenshot, ThePurchaseDialogOfThreeBombsInTheEditionsLook) {
    gl_test::withDialogApp(true, [](match3::CMain& app, testing_support::ManualLoop& loop) {
        auto& vc = dynamic_cast<match3::VCPlayerBoosters&>(*app.vcboosters);
        const auto bomb = app.playerBoosters().getBooster("bomb");
        vc.purchaseBooster(bomb, match3::PackOfBoosters(bomb, 3, 1900)).done();
        // A hundred steps of 10 add up to 1000, which gives the dialog time to open and come to
        // rest. Small steps also let work queued by one step run in the next.
        for (int i = 0; i < 100; ++i)
            loop.advance(10);
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        // The cast gives null if nothing opened or another dialog is on top, and the assertion
        // then ends the body before the dialog is used.
        const auto dialog = std::dynamic_pointer_cast<match3::VBoosterPurchaseDialog>(ui.root()->layerDialogs->current);
        ASSERT_TRUE(dialog);
        // The edition's own size for this dialog.
        EXPECT_EQ(dialog->h(), 1300);
        screenshot_assets::expectGolden("edition_boosters_purchase", gl_test::capture(app));
    });
}

} // namespace

namespace {

TEST(EditionScreenshot, TheLivesDialogAtNoLivesShowsTheHeart) {
    gl_test::withDialogApp(true, [](match3::CMain& app, testing_support::ManualLoop& loop) {
        // The lives are set before the dialog is asked for, as its title depends on them: at zero
        // it must use the text for no lives, which is checked below.
        app.player->setLives(0);
        // Only the opened dialog matters here, so a rejection of the call's result is ignored.
        app.vcplayer->showLives().otherwise([](const orvane::Reason&) {});
        for (int i = 0; i < 100; ++i)
            loop.advance(10);
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        const auto dialog = std::dynamic_pointer_cast<match3::VLivesDialog>(ui.root()->layerDialogs->current);
        ASSERT_TRUE(dialog);
        // Checks that the assets can supply the lives picture at all, so a missing one fails here
        // and is not left to the golden to show.
        ASSERT_TRUE(app.cassets->getLivesDisplay());
        EXPECT_EQ(dialog->title->text(), app.lang.t("lives.dialog.title.none"));
        screenshot_assets::expectGolden("edition_lives_dialog_none", gl_test::capture(app));
    });
}

} // namespace
