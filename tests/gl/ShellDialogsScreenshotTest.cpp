// The shell's dialogs as a player sees them, drawn by the GL renderer at 540 × 960 with the base
// theme: an alert with a title and a message, modal over the dimmed overlay, above a screen of
// coloured tiles; held against its golden. With ORVANE_UPDATE_GOLDENS set, the capture becomes the
// golden.
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellGame.h"
#include "ShellWindow.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/text/Text.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "shellui/support/TestUi.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ShellDialogsScreenshot, AnAlertWithTitleAndMessageOverTheDimmedScreen) {
    gl_test::withShellGame([](shellui_testing::UiGame& shellGame, testing_support::ManualLoop& loop) {
        auto* game = &shellGame;
        auto& ui = *game->shellUi;

        // A game screen behind: a backdrop and rows of tiles.
        auto& views = *ui.root()->layerViews;
        views.addChild(std::make_shared<rt::Quad>(540, 960, 0x3A6EA5));
        const std::uint32_t colors[] = {0xE04848, 0x48B860, 0xF0C040, 0x9058D0, 0x40B0E0};
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 5; ++x) {
                auto tile = views.addChild(std::make_shared<rt::Quad>(88, 88, colors[(x + 2 * y) % 5]));
                tile->setPosition(24 + x * 100, 60 + y * 100);
            }

        auto alert = ui.theme()->createDialogAlert();
        alert->isModal = true;
        alert->title->setText("Out of lives");
        alert->title->setVisible(true);
        alert->message->setText("Your next life arrives in 20 minutes.");
        alert->resize(alert->w(), alert->h());
        ui.showDialog(alert);
        loop.advance(500);

        const rt::BitmapData shot = *game->scene->instance()->drawToBitmapData(*game->scene->instance()->stage());
        ASSERT_EQ(shot.width, 540u);
        ASSERT_EQ(shot.height, 960u);
        screenshot_assets::expectGolden("shell_dialogs", shot);
    });
}

} // namespace
