// The boosters as a player sees them on a 540 × 960 phone, drawn by the GL renderer and held
// against their goldens: the purchase dialog of a pack of 3 bombs in the match-3 theme over a
// dimmed screen, and the booster buttons in the plain skin and in the edition's preview and board
// skins, held, switched on and at 0. The pictures are the fixture pack's. With
// ORVANE_UPDATE_GOLDENS set, the captures become the goldens.
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellWindow.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/view/player/VBooster.h"
#include "match3/view/player/VBoosterPurchaseDialog.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "pwk/controller/assets/CAssetsPWK.h"
#include "pwk/view/player/VBoosterPWK.h"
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

// The match-3 theme with the edition's booster icons from the main atlas and its light count on
// the badge.
class IconTheme : public match3::Match3Theme {
public:
    std::shared_ptr<rt::DisplayObject> createBoosterIcon(const match3::Booster& booster) override {
        // The name is built from the booster's type, so "bomb" asks for "icon_booster_bomb". The
        // main atlas must be loaded by then, which withApp waits for before it runs the body.
        return std::make_shared<orvane::Image>(cmain->cassets->getMainTexture("icon_booster_" + booster.type));
    }
    std::shared_ptr<orvane::Text> createBoosterQuantityText() override {
        // The theme's default settings are shared with its other texts, so the white and bold go
        // on a clone.
        auto settings = textSettingsDefault->cloneSettings();
        settings->setColor(0xFFFFFF);
        settings->setBold(true);
        return createText(settings);
    }

protected:
    // Inherited constructors keep the access they have in the base class, whatever section the
    // using line stands in. MiniGameTheme::create builds the theme, and the friendship lets it
    // reach a protected one.
    friend class orvane::MiniGameTheme;
    using Match3Theme::Match3Theme;
};

// An app on a 540 × 960 phone with the edition's registry over the fixture pack, its display
// started and the main atlas loaded; a screen of tiles behind. The body runs with it.
void withApp(bool editionIcons, const std::function<void(match3::CMain&, testing_support::ManualLoop&)>& body) {
    // Declared first and so destroyed last: the window, the renderer, the stage and the app all go
    // while the loop still exists.
    testing_support::ManualLoop loop;
    rt::Window window{gl_test::phoneWindow()};
    auto renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    auto stage = std::make_shared<rt::classic::Stage>(540, 960);
    auto sprite = stage->addChild(std::make_shared<rt::classic::Sprite>());
    // This hook and the application directory below are process-wide. Both are reset at the end of
    // the function so that the next test starts without them.
    orvane::MiniGame::boot = [] {};
    orvane::AssetFolder::setApplicationDirectory(screenshot_assets::kSource);
    {
        auto facade = std::make_shared<orvane::ExternalAPI>();
        facade->setDevice(std::make_shared<orvane::DeviceAPI>(
            std::make_shared<rt::ScriptedDevice>(rt::ScriptedDevice::Screen{540, 960, 540, 960, 160})));
        match3::CMainFactories factories;
        factories.assets = [](match3::CMain& made) { return std::make_shared<pwk::CAssetsPWK>(&made); };
        // Without edition icons the theme factory stays as CMainFactories made it, so the purchase
        // dialog is drawn in the match-3 theme itself and not in IconTheme.
        if (editionIcons)
            factories.theme = [](match3::CMain& made, const std::string& lang) {
                return orvane::MiniGameTheme::create<IconTheme>(&made, lang);
            };
        auto app = orvane::MiniGame::create<match3::CMain>(sprite, facade, 1.2, "15:3", factories);
        // The surface is given before init and setup, and the flush after them runs the work they
        // queued; only then is the scene's instance asked for and the UI built on it.
        app->scene->surface = gl_test::windowSurface(renderer);
        // The words come from the repository's real English texts, so an edit there can change a
        // golden.
        app->lang.changeFromText("en",
                                 screenshot_assets::readText(screenshot_assets::kSource / "content/lang/en.json"));
        app->scene->init();
        app->scene->setup();
        loop.flush();
        ASSERT_TRUE(app->scene->instance());
        app->ui->initScene();
        orvane::AssetFolderOptions folder;
        folder.url = "tests/fixtures/screenshot/";
        // The folder is set before assets->init and the definition before the atlas is requested,
        // so the load below already goes to the fixture pack.
        app->options.assetsCustomFolder = std::make_shared<orvane::LocalFolder>(std::move(folder));
        app->assets->init();
        app->assets->setDefinition("SD");
        bool loaded = false;
        app->cassets->loadAtlas(match3::CAssets::MAIN, match3::CAssets::SC, match3::CAssets::EX)
            .then([&loaded](const auto&) { loaded = true; })
            .done();
        // Up to 200 steps of 5 ms, 1 s of loop time. The assertion after it keeps the body from
        // running without its textures.
        for (int i = 0; i < 200 && !loaded; ++i)
            loop.advance(5);
        ASSERT_TRUE(loaded);

        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app->ui);
        auto& views = *ui.root()->layerViews;
        // Added before the tiles, so it lies behind them and shows in the gaps.
        views.addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));
        const std::uint32_t colors[] = {0xE04848, 0x48B860, 0xF0C040, 0x9058D0, 0x40B0E0};
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 5; ++x) {
                // The colour index moves by 1 along a row and by 2 down a column, so tiles that
                // share a side differ. For x = 3, y = 1 it is (3 + 2) % 5 = 0, the first colour.
                auto tile = views.addChild(std::make_shared<rt::Quad>(176, 176, colors[(x + 2 * y) % 5]));
                // Tiles of 176 at a pitch of 200 leave gaps of 24; the last column starts at 848
                // and ends at 1024. These are the UI's units, not pixels of the 540-wide capture.
                tile->setPosition(48 + x * 200, 120 + y * 200);
            }
        body(*app, loop);
        // The app is disposed inside the block, so it and its facade are gone before the glyph
        // atlas is cleared, while the renderer and window are still there.
        app->dispose();
    }
    // The glyphs these texts added would change when the shared atlas grows for the next test.
    rt::GlyphAtlas::shared().clear();
    orvane::AssetFolder::setApplicationDirectory({});
    orvane::MiniGame::boot = nullptr;
}

rt::BitmapData capture(match3::CMain& app) {
    return *app.scene->instance()->drawToBitmapData(*app.scene->instance()->stage());
}

TEST(BoosterScreenshot, ThePurchaseDialogOfThreeBombs) {
    withApp(false, [](match3::CMain& app, testing_support::ManualLoop& loop) {
        auto& vc = dynamic_cast<match3::VCPlayerBoosters&>(*app.vcboosters);
        const auto bomb = app.playerBoosters().getBooster("bomb");
        vc.purchaseBooster(bomb, match3::PackOfBoosters(bomb, 3, 1900)).done();
        // One second of loop time for the dialog to open; before that the layer's current dialog
        // may not be there to find.
        for (int i = 0; i < 100; ++i)
            loop.advance(10);
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        const auto dialog = std::dynamic_pointer_cast<match3::VBoosterPurchaseDialog>(ui.root()->layerDialogs->current);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->display);
        const rt::BitmapData shot = capture(app);
        // The size is asserted before the golden check, so in update mode a capture of the wrong
        // size stops here and never becomes the golden.
        ASSERT_EQ(shot.width, 540u);
        ASSERT_EQ(shot.height, 960u);
        screenshot_assets::expectGolden("boosters_purchase", shot);
    });
}

TEST(BoosterScreenshot, ButtonsHeldSwitchedOnAndAtZeroInEachSkin) {
    withApp(true, [](match3::CMain& app, testing_support::ManualLoop& loop) {
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        auto& controls = *ui.root()->layerControls;
        const auto theme = match3::Match3Theme::of(app);
        // One booster per state: 2 held and off, 3 held and on, none.
        const auto held = app.playerBoosters().getBooster("duo");
        // The same three boosters serve all three rows, so a quantity or selection set once here
        // shows in each skin.
        held->setQuantity(2);
        const auto on = app.playerBoosters().getBooster("bomb");
        on->setQuantity(3);
        on->setSelected(true);
        // Its quantity is not set: the picture relies on a new player holding none of this
        // booster.
        const auto none = app.playerBoosters().getBooster("flies");
        const std::shared_ptr<match3::Booster> states[] = {held, on, none};

        struct Row {
            const char* caption;
            bool edition;
            bool ingame;
        };
        const Row rows[] = {{"Plain", false, false}, {"Preview", true, false}, {"Board", true, true}};
        // The rows stand at y = 260, 700 and 1140, each caption 90 above its row, and the buttons
        // at x = 180, 440 and 700 in the order of the states array.
        double y = 260;
        for (const Row& row : rows) {
            auto caption = theme->createText();
            // A clone for each row, so the caption's size and box do not reach the theme's
            // default, which the buttons may draw on.
            auto settings = theme->textSettingsDefault->cloneSettings();
            settings->setColor(0xFFFFFF);
            settings->setBold(true);
            settings->setSize(40);
            settings->width = 600;
            settings->height = 56;
            caption->setSettings(settings);
            caption->setText(row.caption);
            caption->setPosition(240, y - 90);
            controls.addChild(caption);
            double x = 180;
            for (const auto& booster : states) {
                std::shared_ptr<match3::VBooster> button;
                // The edition's button is built directly because the app's theme here is
                // IconTheme, which changes only the icon and the count; the plain row takes its
                // button from that theme.
                if (row.edition)
                    button = std::make_shared<pwk::VBoosterPWK>(&app, row.ingame);
                else
                    button = theme->createBoosterInstance(row.ingame);
                button->setup(match3::VBooster::Data{booster, nullptr});
                button->setPosition(x, y);
                controls.addChild(button);
                x += 260;
            }
            y += 440;
        }
        // A single 50 ms step before the shot, so anything on the buttons that moves with time is
        // caught at the same moment in each run.
        loop.advance(50);
        const rt::BitmapData shot = capture(app);
        ASSERT_EQ(shot.width, 540u);
        ASSERT_EQ(shot.height, 960u);
        screenshot_assets::expectGolden("boosters_buttons", shot);
    });
}

} // namespace
