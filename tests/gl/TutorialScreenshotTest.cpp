// The first step of the first level's script in the edition's look on a 540 × 960 phone, drawn by
// the GL renderer and held against its golden: the edition's board of the first level, the dimmed
// screen open over the three cells of the move, the callout with the step's French text and the
// gradient behind the hero, who stands at the bottom left and speaks the callout. With ORVANE_UPDATE_GOLDENS set, the
// capture becomes the golden.
#include "DialogApp.h"
#include "ScreenshotFiles.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/levels/CGame.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/view/tutorial/VTutorial.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/controls/Callout.h"
#include "pwk/controller/levels/CGamePWK.h"
#include "pwk/controller/tutorial/CTutorialPWK.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TutorialScreenshot, TheFirstStepOfTheFirstLevelInTheEditionsLook) {
    // The edition's board geometry, as its level flow sets it.
    match3::BoardGeometry::CELL_SIZE = pwk::CGamePWK::CELL_SIZE;
    match3::BoardGeometry::CELL_SPACING = pwk::CGamePWK::CELL_SPACING;
    gl_test::withDialogApp(
        true,
        [](match3::CMain& app, testing_support::ManualLoop& loop) {
            auto episode = std::make_shared<match3::Episode>();
            episode->id = "1";
            auto level = std::make_shared<match3::Level>();
            level->id = "1";
            episode->addLevel(level);
            level->levelData =
                orvane::Value::parse(screenshot_assets::readText(screenshot_assets::kSource / "content/level/1.json"));
            // The characters' skeletons and the board's pictures, as the app's start loads them.
            bool loaded = false;
            app.cassets->loadStart().then([&loaded](bool) { loaded = true; }).done();
            for (int i = 0; i < 400 && !loaded; ++i)
                loop.advance(5);
            ASSERT_TRUE(loaded);
            // A fixed stream, so the board's free cells are the same in every shot.
            app.cgame->seed = 1;
            auto run = app.cgame->createGame(level);
            auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
            auto screen = std::dynamic_pointer_cast<orvane::Container>(run->vgame);
            ASSERT_TRUE(screen);
            ui.root()->layerViews->addChild(screen);
            screen->resize(ui.width(), ui.height());
            run->startGame();
            for (int i = 0; i < 300; ++i)
                loop.advance(10);
            pwk::CTutorialPWK tutorial(&app);
            tutorial.level_1(*run).otherwise([](const orvane::Reason&) {});
            for (int i = 0; i < 100; ++i)
                loop.advance(10);
            auto* view = dynamic_cast<match3::VTutorial*>(ui.tutorial.get());
            ASSERT_TRUE(view);
            EXPECT_TRUE(view->visible());
            EXPECT_EQ(view->callout->text(), app.lang.t("tutorial.game.match3"));
            EXPECT_FALSE(view->pixelZone().isEmpty());
            // The hero stands at the bottom left, tall enough to show above the screen's bottom
            // edge, and the callout speaks for it.
            ASSERT_TRUE(view->heroCharacter);
            const auto heroBounds = view->hero->getBounds(ui.root().get());
            EXPECT_GT(heroBounds.height, 200);
            EXPECT_LT(heroBounds.y, ui.height() - 200);
            EXPECT_LT(heroBounds.x + heroBounds.width / 2, ui.width() / 2);
            const auto* target = std::get_if<std::weak_ptr<rt::DisplayObject>>(&view->callout->target());
            ASSERT_TRUE(target);
            EXPECT_EQ(target->lock(), view->hero);
            screenshot_assets::expectGolden("tutorial_level_1_match3", gl_test::capture(app));
            tutorial.dispose();
            screen->removeFromParent(true);
        },
        [](match3::CMainFactories& factories) {
            // The edition's story, whose hero the overlay shows, and its board views.
            match3::StoryFactories::addEditionTo(factories);
            factories.runViewControllers = &pwk::VCGameSetPWK::forAnyRun;
        });
    match3::BoardGeometry::CELL_SIZE = 114;
    match3::BoardGeometry::CELL_SPACING = 4;
}

} // namespace
