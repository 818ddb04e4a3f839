/*
 * Brings up a whole match-3 app in a GL window on a loop that moves only when told to, lends it to
 * a test's body, and takes it down again. The body opens a dialog, advances the loop until it has
 * settled, and then captures the stage. The boot hook, the application directory, the view makers
 * and the glyph atlas are shared by the whole process, so they are put back or cleared after the
 * body, before the next app is made. The preview helper is meant for use inside such a body, since
 * it needs the loaded atlases and the scene.
 */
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
#include "pwk/view/theme/PWKTheme.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Quad.h"
#include "runtime/text/GlyphAtlas.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace gl_test {

void withDialogApp(bool edition, const std::function<void(match3::CMain&, testing_support::ManualLoop&)>& body,
                   const std::function<void(match3::CMainFactories&)>& adjust) {
    // The loop, window and renderer are declared outside the inner block, so they outlive the app
    // and everything it holds.
    testing_support::ManualLoop loop;
    rt::Window window{gl_test::phoneWindow()};
    auto renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    auto stage = std::make_shared<rt::classic::Stage>(540, 960);
    auto sprite = stage->addChild(std::make_shared<rt::classic::Sprite>());
    // An empty boot keeps the app from starting itself; the steps that follow do that work by
    // hand, in a fixed order.
    orvane::MiniGame::boot = [] {};
    orvane::AssetFolder::setApplicationDirectory(screenshot_assets::kSource);
    auto& makers = match3::Match3Theme::viewMakers();
    // A copy, not a second reference: themes and factories may overwrite entries in the shared
    // table, and the copy is what restores them.
    const match3::Match3ViewMakers saved = makers;
    {
        auto facade = std::make_shared<orvane::ExternalAPI>();
        facade->setDevice(std::make_shared<orvane::DeviceAPI>(
            std::make_shared<rt::ScriptedDevice>(rt::ScriptedDevice::Screen{540, 960, 540, 960, 160})));
        match3::CMainFactories factories;
        factories.assets = [](match3::CMain& made) { return std::make_shared<pwk::CAssetsPWK>(&made); };
        // The board's view-controllers, which list a previewed level's objectives.
        factories.runViewControllers = &pwk::VCGameSetPWK::forAnyRun;
        if (edition)
            factories.theme = [](match3::CMain& made, const std::string& lang) {
                return orvane::MiniGameTheme::create<pwk::PWKTheme>(&made, lang);
            };
        // Runs after the entries above and before the app is created, so a test can replace any of
        // them as well as add its own.
        if (adjust)
            adjust(factories);
        auto app = orvane::MiniGame::create<match3::CMain>(sprite, facade, 1.2, "15:3", factories);
        app->scene->surface = gl_test::windowSurface(renderer);
        const std::string lang = edition ? "fr" : "en";
        // The texts are loaded before the scene is set up, so views made later find their words in
        // the chosen language.
        app->lang.changeFromText(
            lang, screenshot_assets::readText(screenshot_assets::kSource / ("content/lang/" + lang + ".json")));
        app->scene->init();
        app->scene->setup();
        loop.flush();
        ASSERT_TRUE(app->scene->instance());
        app->ui->initScene();
        orvane::AssetFolderOptions folder;
        folder.url = "tests/fixtures/screenshot/";
        app->options.assetsCustomFolder = std::make_shared<orvane::LocalFolder>(std::move(folder));
        app->assets->init();
        app->assets->setDefinition("SD");
        bool loaded = false;
        app->cassets->loadAtlas(match3::CAssets::MAIN, match3::CAssets::SC, match3::CAssets::EX)
            .then([&loaded](const auto&) { loaded = true; })
            .done();
        // Stops as soon as the atlas is in, and after 200 steps of 5 at the latest. A load that
        // fails or stalls thus ends in the assertion below and not in an endless wait.
        for (int i = 0; i < 200 && !loaded; ++i)
            loop.advance(5);
        ASSERT_TRUE(loaded);
        // The board's pictures, which a previewed level's objectives show.
        loaded = false;
        // The flag was set back to false first; otherwise the wait below would end at once on the
        // first atlas's result.
        app->cassets->loadAtlas(match3::CAssets::GRID, match3::CAssets::SC, match3::CAssets::EX)
            .then([&loaded](const auto&) { loaded = true; })
            .done();
        for (int i = 0; i < 200 && !loaded; ++i)
            loop.advance(5);
        ASSERT_TRUE(loaded);
        // The theme of the member's language once the main atlas is in, as the boot makes it.
        if (edition)
            app->setTheme(app->createTheme(lang));
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app->ui);
        // The size is asked of the UI because its units need not be screen pixels: the edition's
        // purchase dialog is 1300 high on a screen of 960. The quad lies in the views layer, apart
        // from the dialogs.
        ui.root()->layerViews->addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));
        app->member->me();
        // A fatal assertion inside the body returns from the body alone, so the app is still
        // disposed of and the shared state restored.
        body(*app, loop);
        app->dispose();
    }
    makers = saved;
    // Glyphs drawn for this app must not carry over, or a later picture could depend on which
    // tests ran before it.
    rt::GlyphAtlas::shared().clear();
    orvane::AssetFolder::setApplicationDirectory({});
    orvane::MiniGame::boot = nullptr;
}

// Draws the stage as it stands and does not advance the loop, so motion still under way is caught
// half-way. The scene must already have its instance.
rt::BitmapData capture(match3::CMain& app) {
    return *app.scene->instance()->drawToBitmapData(*app.scene->instance()->stage());
}

EighthLevelPreview showEighthLevelPreview(match3::CMain& app, testing_support::ManualLoop& loop) {
    EighthLevelPreview shown;
    shown.episode = std::make_shared<match3::Episode>();
    shown.episode->id = "1";
    std::shared_ptr<match3::Level> eighth;
    for (int i = 1; i <= 8; ++i) {
        auto level = std::make_shared<match3::Level>();
        level->id = std::to_string(i);
        shown.episode->addLevel(level);
        // Overwritten on each pass, so it ends on the level with id 8.
        eighth = level;
    }
    shown.episode->published = 8;
    eighth->levelData =
        orvane::Value::parse(screenshot_assets::readText(screenshot_assets::kSource / "content/level/8.json"));
    eighth->boosters = app.playerBoosters().all;
    auto& vclevels = dynamic_cast<match3::VCLevels&>(*app.vclevels);
    // A rejection is ignored here, because the caller judges by the dialog that is returned.
    vclevels.showLevelDialog(eighth, nullptr).otherwise([](const orvane::Reason&) {});
    for (int i = 0; i < 100; ++i)
        loop.advance(10);
    auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
    // Null if no dialog is open or the open one is of another type, so callers must check it
    // before use.
    shown.dialog = std::dynamic_pointer_cast<match3::VLevelPreviewDialog>(ui.root()->layerDialogs->current);
    return shown;
}

} // namespace gl_test
