// The shell's screens on a phone of 540 × 960 with the base theme, drawn by the GL renderer and held
// against their goldens: the boot splash half way, drawn on the classic layer above the GPU display,
// and a tester's options dialog. With ORVANE_UPDATE_GOLDENS set, the captures become the goldens.
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellWindow.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameSound.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/view/MiniGameInboxMessage.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/TutorialOptions.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameFacebookRequestsDialogPlain.h"
#include "orvane/minigames/view/VMiniGameInboxItemPlain.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/minigames/view/VMiniGameTutorial.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/StageView.h"
#include "runtime/display/Quad.h"
#include "shellui/support/TestUi.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A game of the base shell on a 540 × 960 phone, its display started; the body runs with it.
void withGame(const std::function<void(shellui_testing::UiGame&, testing_support::ManualLoop&)>& body,
              const std::vector<orvane::MiniGameScene::Size>& designSizes = {}) {
    testing_support::ManualLoop loop;
    rt::Window window{gl_test::phoneWindow()};
    auto renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    auto stage = std::make_shared<rt::classic::Stage>(540, 960);
    auto sprite = stage->addChild(std::make_shared<rt::classic::Sprite>());
    orvane::MiniGame::boot = [] {};
    {
        auto facade = std::make_shared<orvane::ExternalAPI>();
        facade->setDevice(std::make_shared<orvane::DeviceAPI>(
            std::make_shared<rt::ScriptedDevice>(rt::ScriptedDevice::Screen{540, 960, 540, 960, 160})));
        auto game = orvane::MiniGame::create<shellui_testing::UiGame>(
            sprite, facade, std::make_shared<gl_test::WindowSurface>(renderer));
        game->lang.changeFromText("en",
                                  screenshot_assets::readText(screenshot_assets::kSource / "content/lang/en.json"));
        game->scene->sizes = designSizes;
        game->scene->init();
        game->scene->setup();
        loop.flush();
        ASSERT_TRUE(game->scene->instance());
        game->shellUi->initScene();
        body(*game, loop);
        game->dispose();
    }
    orvane::MiniGame::boot = nullptr;
}

TEST(ShellScreensScreenshot, TheSplashHalfWayWithItsVersionLabel) {
    withGame([](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
        auto& ui = *game.shellUi;
        ui.showSplash();
        ui.progressSplash(0.5);
        loop.advance(50);
        // The classic layer as the window shows it, over the GPU display.
        auto& gpu = *game.scene->instance()->stage();
        gpu.addChild(std::make_shared<rt::classic::StageView>(game.stage));
        const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(gpu);
        ASSERT_EQ(shot.width, 540u);
        ASSERT_EQ(shot.height, 960u);
        screenshot_assets::expectGolden("shell_splash", shot);
        ui.hideSplash(true);
    });
}

TEST(ShellScreensScreenshot, ATestersOptionsDialog) {
    orvane::MiniGameTesting::ENABLED = true;
    // The base theme's dialogs are sized for a design 640 units wide, shown here at 540 pixels.
    withGame(
        [](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
            ASSERT_EQ(game.scene->width, 640u);
            game.options.languages = {"en", "fr"};
            game.member->me()->language = "en";
            game.member->me()->memberId = "1042";
            // The boot sets the sound switches up (both on without a saved record); music off shows
            // both states of a toggle.
            game.sounds->init();
            game.sounds->setBgEnabled(false);
            auto& ui = *game.shellUi;
            auto& views = *ui.root()->layerViews;
            views.addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));
            ui.showOptions(true);
            loop.advance(500);
            const auto dialog =
                std::dynamic_pointer_cast<orvane::VMiniGameOptionsDialog>(ui.root()->layerDialogs->current);
            ASSERT_TRUE(dialog);
            const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(*game.scene->instance()->stage());
            ASSERT_EQ(shot.width, 540u);
            ASSERT_EQ(shot.height, 960u);
            screenshot_assets::expectGolden("shell_options", shot);
        },
        {{640, 1136}});
    orvane::MiniGameTesting::ENABLED = false;
}

// The base theme's plain community views: a requests dialog with a request of a known kind and
// one whose text is missing, and inbox rows of a new and a read message.
class OpenTheme : public orvane::MiniGameTheme {
public:
    OpenTheme(orvane::MiniGame* game, std::string lang) : MiniGameTheme(game, std::move(lang)) {}
    using MiniGameTheme::createInboxItem;
};

TEST(ShellScreensScreenshot, RequestsAndInboxRows) {
    withGame(
        [](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
            // The game's text of one request kind; the other kind has none.
            auto texts =
                orvane::Value::parse(screenshot_assets::readText(screenshot_assets::kSource / "content/lang/en.json"));
            texts["fb.requests.lives"] = "{name} sent you a life";
            game.lang.changeFromText("en", texts.dump());
            auto theme = orvane::MiniGameTheme::create<OpenTheme>(&game, "en");
            theme->init();
            auto& ui = *game.shellUi;
            auto& views = *ui.root()->layerViews;
            views.addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));

            auto dialog = std::dynamic_pointer_cast<orvane::VMiniGameFacebookRequestsDialogPlain>(
                theme->createFacebookRequestsDialog());
            ASSERT_TRUE(dialog);
            dialog->list->setItems(std::make_shared<const orvane::Value>(orvane::Value::parse(
                R"([{"data": "lives", "from": {"name": "Ann Lee"}}, {"data": "gift", "from": {"name": "Tom"}}])")));
            dialog->setPosition(40, 60);
            views.addChild(dialog);

            double y = 620;
            for (const bool isNew : {true, false}) {
                auto row = std::dynamic_pointer_cast<orvane::VMiniGameInboxItemPlain>(theme->createInboxItem());
                ASSERT_TRUE(row);
                row->resize(560, 140);
                row->setPosition(40, y);
                auto message = std::make_shared<orvane::MiniGameInboxMessage>();
                message->isNew = isNew;
                row->from->setText("Guild Lighthouse");
                row->title->setText(isNew ? "A new message" : "A message read last week");
                row->showMessage(message);
                views.addChild(row);
                y += 144;
            }
            loop.advance(100);
            const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(*game.scene->instance()->stage());
            screenshot_assets::expectGolden("shell_community", shot);
        },
        {{640, 1136}});
}

TEST(ShellScreensScreenshot, ATutorialStepOnADialogsButton) {
    withGame(
        [](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
            auto& ui = *game.shellUi;
            auto& views = *ui.root()->layerViews;
            views.addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));
            ui.showAlert("Your first level is ready.", "Welcome");
            loop.advance(500);
            const auto alert =
                std::dynamic_pointer_cast<orvane::VMiniGameDialogAlert>(ui.root()->layerDialogs->current);
            ASSERT_TRUE(alert);
            ASSERT_TRUE(alert->accept);
            orvane::TutorialOptions options;
            options.text = "Tap OK to start playing.";
            options.target = orvane::TutorialTarget{alert->accept};
            options.trigger = alert->accept;
            ui.showTutorial(options);
            loop.advance(100);
            ASSERT_TRUE(ui.tutorial && ui.tutorial->visible());
            const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(*game.scene->instance()->stage());
            ASSERT_EQ(shot.width, 540u);
            ASSERT_EQ(shot.height, 960u);
            screenshot_assets::expectGolden("shell_tutorial", shot);
        },
        {{640, 1136}});
}

} // namespace
