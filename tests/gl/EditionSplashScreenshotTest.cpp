// The edition's splash from the pictures the program carries: drawn on a game with no asset folder
// at all, half-way through the boot.
#include "ScreenshotFiles.h"
#include "ShellGame.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/scene/OrvaneScene.h"
#include "pwk/view/theme/PWKTheme.h"
#include "runtime/classic/StageView.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

namespace {

TEST(EditionSplashScreenshot, ShowsTheBackdropTheLogoAndTheLoadingBarWithNoAssetFolder) {
    gl_test::withShellGame([](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
        game.setTheme(orvane::MiniGameTheme::create<pwk::PWKTheme>(&game, "fr"));
        auto& ui = *game.shellUi;
        ui.showSplash();
        ui.progressSplash(0.5);
        loop.advance(50);
        auto& gpu = *game.scene->instance()->stage();
        gpu.addChild(std::make_shared<rt::classic::StageView>(game.stage));
        const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(gpu);
        screenshot_assets::expectGolden("edition_splash", shot);
        ui.hideSplash(true);
    });
}

} // namespace
