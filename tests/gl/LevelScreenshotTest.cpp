// The level preview and the lives dialog on a 540 × 960 phone in the plain match-3 theme, drawn by
// the GL renderer and held against their goldens: the preview of the eighth level of an episode
// with its objectives band and the bomb at 0, and the lives dialog at no lives with its refill.
// With ORVANE_UPDATE_GOLDENS set, the captures become the goldens.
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
#include "match3/model/player/Collection.h"
#include "match3/model/player/Player.h"
#include "match3/view/levels/VLevelPreviewDialog.h"
#include "match3/view/player/VLivesDialog.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/levels/VCLevels.h"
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

TEST(LevelScreenshot, ThePreviewOfTheEighthLevelWithTheBombAtZero) {
    gl_test::withDialogApp(false, [](match3::CMain& app, testing_support::ManualLoop& loop) {
        const auto preview = gl_test::showEighthLevelPreview(app, loop);
        const auto& dialog = preview.dialog;
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->title->text(), "Level 8");
        EXPECT_EQ(dialog->play->textLabel(), "Play");
        screenshot_assets::expectGolden("levels_preview_8", gl_test::capture(app));
    });
}

TEST(LevelScreenshot, TheLivesDialogAtNoLives) {
    gl_test::withDialogApp(false, [](match3::CMain& app, testing_support::ManualLoop& loop) {
        app.player->setLives(0);
        app.vcplayer->showLives().otherwise([](const orvane::Reason&) {});
        for (int i = 0; i < 100; ++i)
            loop.advance(10);
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        const auto dialog = std::dynamic_pointer_cast<match3::VLivesDialog>(ui.root()->layerDialogs->current);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->title->text(), "No more lives");
        EXPECT_TRUE(dialog->buy->enabled());
        screenshot_assets::expectGolden("lives_dialog_none", gl_test::capture(app));
    });
}

} // namespace
