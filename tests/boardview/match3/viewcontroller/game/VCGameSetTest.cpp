// The board view-controllers a new level run gets, per kind of run, directly and through the app's
// factory table, and what they and the board views take from the app at init.
#include "match3/viewcontroller/game/VCGameSet.h"
#include "boardview/support/BoardTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CUI.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/seams/IVCBoosters.h"
#include "match3/controller/game/seams/IVCCell.h"
#include "match3/controller/game/seams/IVCGame.h"
#include "match3/controller/game/seams/IVCGem.h"
#include "match3/controller/game/seams/IVCObjectives.h"
#include "match3/controller/game/seams/NullVCBoosters.h"
#include "match3/controller/game/seams/NullVCCell.h"
#include "match3/controller/game/seams/NullVCGame.h"
#include "match3/controller/game/seams/NullVCGem.h"
#include "match3/controller/game/seams/NullVCGrid.h"
#include "match3/controller/game/seams/NullVCObjectives.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/boosters/VCBoosters.h"
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "match3/viewcontroller/game/games/VCGame.h"
#include "match3/viewcontroller/game/games/VCGameMatch3.h"
#include "match3/viewcontroller/game/gems/VCGemMatch3.h"
#include "match3/viewcontroller/game/grid/VCGrid.h"
#include "match3/viewcontroller/game/objectives/VCObjectives.h"
#include "match3/viewcontroller/game/properties/VCProperties.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"
#include "pwk/viewcontroller/game/boosters/VCBoostersPWK.h"
#include "pwk/viewcontroller/game/cells/VCCellPWK.h"
#include "pwk/viewcontroller/game/games/VCGamePWK.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"
#include "pwk/viewcontroller/game/objectives/VCObjectivesPWK.h"
#include "shell/support/ShellTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using match3::CGameRun;

// Adds nothing but a new dynamic type. It still is a CGameRunnerPWK to a dynamic_cast, yet the
// last row of the table expects such a run to be left alone, so the set is picked by the run's
// exact class and not by what it derives from.
class MiniRun : public pwk::CGameRunnerPWK {};

// Each row builds one kind of run, passes it to forAnyRun and compares the exact classes of the
// controllers it ends up with. The last row is the counter-case: nothing may be replaced there.
TEST(VCGameSetTest, EachKindOfRunGetsItsSet) {
    struct Row {
        const char* name;
        std::function<std::shared_ptr<CGameRun>()> make;
        // True where forAnyRun must install controllers, false where the run must keep the very
        // objects it was built with.
        bool filled;
        // std::type_info can't be copied, so a row holds references. The objects that typeid
        // yields live until the program ends, so these never dangle.
        const std::type_info& gems;
        const std::type_info& screen;
        const std::type_info& cells;
        const std::type_info& objectives;
        const std::type_info& boosters;
    };
    const std::vector<Row> rows{
        {"plain run", [] { return std::make_shared<CGameRun>(); }, true, typeid(match3::VCGem), typeid(match3::VCGame),
         typeid(match3::VCCell), typeid(match3::VCObjectives), typeid(match3::VCBoosters)},
        {"match-3 run", [] { return std::make_shared<match3::CGameRunMatch3>(); }, true, typeid(match3::VCGemMatch3),
         typeid(match3::VCGameMatch3), typeid(match3::VCCell), typeid(match3::VCObjectives),
         typeid(match3::VCBoosters)},
        {"edition run", [] { return std::make_shared<pwk::CGameRunnerPWK>(); }, true, typeid(pwk::VCGemPWK),
         typeid(pwk::VCGamePWK), typeid(pwk::VCCellPWK), typeid(pwk::VCObjectivesPWK), typeid(pwk::VCBoostersPWK)},
        {"a run of another class", [] { return std::make_shared<MiniRun>(); }, false, typeid(match3::NullVCGem),
         typeid(match3::NullVCGame), typeid(match3::NullVCCell), typeid(match3::NullVCObjectives),
         typeid(match3::NullVCBoosters)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<CGameRun> run = row.make();
        // Addresses taken before the call let an unfilled row prove that the same objects stay,
        // not just objects of the same class. In a filled row the old controllers may be gone
        // afterwards, so the two pointers are compared in the else branch alone.
        const auto* grid = run->vcgrid.get();
        const auto* gems = run->vcgem.get();
        pwk::VCGameSetPWK::forAnyRun(*run);
        if (row.filled) {
            // typeid of the dereferenced pointer names the dynamic class exactly, so a derived
            // controller would fail here where a dynamic_cast would let it pass. Grid and
            // properties need no column in the table, as the three filled rows share these
            // classes.
            EXPECT_EQ(typeid(*run->vcgrid), typeid(match3::VCGrid));
            EXPECT_EQ(typeid(*run->vcproperties), typeid(match3::VCProperties));
            // A controller must point back to the run it was installed on.
            EXPECT_EQ(run->vcgrid->crun, run.get());
            EXPECT_EQ(run->vcgem->crun, run.get());
        } else {
            EXPECT_EQ(run->vcgem.get(), gems);
            EXPECT_EQ(run->vcgrid.get(), grid);
            EXPECT_EQ(typeid(*run->vcgrid), typeid(match3::NullVCGrid));
        }
        // Checked for both branches: in the unfilled row these columns name the null classes.
        EXPECT_EQ(typeid(*run->vcgem), row.gems);
        EXPECT_EQ(typeid(*run->vcgame), row.screen);
        EXPECT_EQ(typeid(*run->vccell), row.cells);
        EXPECT_EQ(typeid(*run->vcobjectives), row.objectives);
        EXPECT_EQ(typeid(*run->vcboosters), row.boosters);
    }
}

class VCGameSetAppTest : public shell_testing::ShellTest {
protected:
    std::shared_ptr<match3::CMain> makeApp(bool withBoard) {
        match3::CMainFactories factories;
        // Without the board the entry keeps its default, and that is the only difference between
        // the two kinds of app.
        if (withBoard)
            factories.runViewControllers = &pwk::VCGameSetPWK::forAnyRun;
        return orvane::MiniGame::create<match3::CMain>(sprite, makeFacade(), 1.2, "15:3", std::move(factories));
    }
    // A new edition run given its view-controllers by the app, then its init on a small board.
    std::shared_ptr<pwk::CGameRunnerPWK> runOf(match3::CMain& app) {
        auto run = std::make_shared<pwk::CGameRunnerPWK>();
        // The controllers are installed while the run has no app yet. The init below hands it the
        // app, which is where their UI and theme come from.
        app.giveRunViewControllers(*run);
        auto game = std::make_shared<match3::Game>();
        game->level->levelData = board_test::boardDocument(4, 4);
        run->init(app, game);
        return run;
    }
};

TEST_F(VCGameSetAppTest, TheAppsFactoryTableGivesARunTheBoardsViewControllersWhichTakeTheAppsUIAndTheme) {
    std::shared_ptr<match3::CMain> app = makeApp(true);
    // Both must exist first, or the comparisons below could pass with null on either side.
    ASSERT_NE(app->themeM3, nullptr);
    ASSERT_NE(dynamic_cast<match3::CUI*>(app->ui.get()), nullptr);
    std::shared_ptr<pwk::CGameRunnerPWK> run = runOf(*app);

    auto* grid = dynamic_cast<match3::VCGrid*>(run->vcgrid.get());
    auto* properties = dynamic_cast<match3::VCProperties*>(run->vcproperties.get());
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(properties, nullptr);
    // Grid and properties controllers go through the same two checks. They compare addresses, so
    // both must hold the app's own objects and not equal copies.
    for (auto [ui, theme] : {std::pair{grid->ui, grid->theme}, std::pair{properties->ui, properties->theme}}) {
        EXPECT_EQ(ui, app->ui.get());
        EXPECT_EQ(theme, app->themeM3);
    }
    // A board view of that run keeps the app's registry and theme.
    match3::VGrid view(*run);
    // The view was given the run alone, so it reaches the registry and the theme through it.
    EXPECT_EQ(view.cassets, app->cassets);
    EXPECT_EQ(view.theme, app->themeM3);
    app->dispose();
}

// The app is still asked for controllers inside runOf, so an entry left at its default must be
// tolerated, and the run must get through init on the null controllers it was built with.
TEST_F(VCGameSetAppTest, WithoutTheEntryARunKeepsItsNullViewControllers) {
    std::shared_ptr<match3::CMain> app = makeApp(false);
    std::shared_ptr<pwk::CGameRunnerPWK> run = runOf(*app);
    EXPECT_EQ(typeid(*run->vcgrid), typeid(match3::NullVCGrid));
    app->dispose();
}

TEST(VCGameControllerTest, ARunWithoutTheGamesAppLeavesUIAndThemeEmpty) {
    // Declared first, the loop is destroyed last and so outlives the run and the view.
    testing_support::ManualLoop loop;
    match3::NullCMain main;
    auto run = std::make_shared<pwk::CGameRunnerPWK>();
    match3::VCGameSet::forRun(*run);
    auto game = std::make_shared<match3::Game>();
    game->level->levelData = board_test::boardDocument(4, 4);
    run->init(main, game);
    // A cast to a reference throws std::bad_cast on another class, so a run that kept its null
    // grid controller would stop the test here.
    auto& grid = dynamic_cast<match3::VCGrid&>(*run->vcgrid);
    // NullCMain is not the game's own app and has no UI or theme to offer. The controller must
    // accept that and stay at null, and the view below must likewise be built without a registry.
    EXPECT_EQ(grid.ui, nullptr);
    EXPECT_EQ(grid.theme, nullptr);
    match3::VGrid view(*run);
    EXPECT_EQ(view.cassets, nullptr);
}

} // namespace
