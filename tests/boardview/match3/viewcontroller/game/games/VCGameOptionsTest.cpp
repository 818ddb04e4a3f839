// The in-game options dialog of an app's level run: its rows for a member who may or may not test,
// and what quitting, "Win level" and "Lose level" do to the running level.
#include "app/support/PackagedDisplay.h"
#include "boardview/support/BoardTest.h"
#include "common/SourceRoot.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveCollect.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/view/game/games/messages/VGameContinueDialog.h"
#include "match3/viewcontroller/game/games/VCGame.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/controls/Button.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"
#include "shell/support/ShellTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvane::Value;

// Reads the whole file through stream iterators and checks nothing: a path that can't be opened
// gives an empty string, not an error.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks the display tree depth first, a parent before its children, so buttons come out in child
// order. The two casts are independent: a button that is also a container is searched as well. The
// pointers don't own anything and hold only while the tree keeps its nodes.
void collectButtons(rt::DisplayObject& object, std::vector<orvane::Button*>& out) {
    if (auto* button = dynamic_cast<orvane::Button*>(&object))
        out.push_back(button);
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            collectButtons(*child, out);
}

// Runs a real app on a display that draws nothing. A test calls play() to start a level, open() to
// show the options dialog and click() to press a row, then reads the model or the promise in
// result. Nothing moves between these steps unless the loop is advanced.
class VCGameOptionsTest : public shell_testing::ShellTest {
protected:
    // The application directory is set first, before the app is created and its packaged display
    // is started.
    VCGameOptionsTest() {
        orvane::AssetFolder::setApplicationDirectory(testsupport::sourceRoot());
        match3::CMainFactories factories;
        // The factories are moved into the app on the next line, so this choice has to be made
        // before that.
        factories.runViewControllers = &pwk::VCGameSetPWK::forAnyRun;
        app = orvane::MiniGame::create<match3::CMain>(sprite, makeFacade(), 1.2, "15:3", std::move(factories));
        app->scene->surface = std::make_shared<orvane::NullDisplaySurface>();
        // The tests find rows by their English labels, so the English texts are loaded before a
        // dialog is built.
        app->lang.changeFromText("en", readText(testsupport::sourceRoot() / "content/lang/en.json"));
        EXPECT_TRUE(app_testing::startPackagedDisplay(*app, loop));
    }
    // Takes things down in reverse: the screen, then the run, then the app, and last the loop's
    // leftover work.
    ~VCGameOptionsTest() override {
        // The flag is static and outlives the fixture. Without this reset, a test that turned it
        // on would give the testing rows to the tests after it.
        orvane::MiniGameTesting::ENABLED = false;
        // A test that fails before play() has no screen to remove.
        if (screen) {
            screen->removeFromParent();
            screen->dispose();
        }
        // The run was initialised with a reference to the app, so it is let go while the app still
        // exists.
        run.reset();
        if (app)
            app->dispose();
        app.reset();
        loop.flush();
        orvane::AssetFolder::setApplicationDirectory({});
    }

    // A running match-3 level of the app with these objectives beside 30 moves.
    void play(Value objectives) {
        // The objectives come in by value, so adding the moves limit below leaves the caller's
        // list as it was. That is why the shared constant can be passed by several tests.
        run = std::make_shared<match3::CGameRunMatch3>();
        app->giveRunViewControllers(*run);
        auto game = std::make_shared<match3::Game>();
        objectives.push_back({{"type", "moves"}, {"moves", 30}});
        // The level document must be in place before init() is given the game.
        game->level->levelData = board_test::boardDocument(6, 6, {}, {{"objectives", objectives}});
        run->init(*app, game);
        // The screen is read after init(), which is handed the app and the game it is built from.
        screen = std::dynamic_pointer_cast<rt::DisplayObject>(run->vgame);
        // The dialogs are looked up from the scene's root, and the level screen is placed under
        // that same root, in the layer for views.
        dynamic_cast<orvane::MiniGameUI&>(*app->ui).root()->layerViews->addChild(screen);
        // The promise is kept, not waited for: it settles when the level ends, and the tests check
        // both that it is still pending and how it settled.
        result = run->runGame();
        loop.advance(100);
    }
    // The labels of the dialog's buttons.
    std::vector<std::string> labels() {
        // Buttons without a text label are left out, so this list can be shorter than buttons().
        std::vector<std::string> out;
        for (orvane::Button* button : buttons())
            if (auto text = button->textLabel())
                out.push_back(*text);
        return out;
    }
    // Searches the tree anew on each call, as the dialog shown may have changed. With no dialog on
    // screen the list is empty.
    std::vector<orvane::Button*> buttons() {
        std::vector<orvane::Button*> found;
        if (dialog())
            collectButtons(*dialog(), found);
        return found;
    }
    // Null while no options dialog is on the stage.
    orvane::VMiniGameOptionsDialog* dialog() { return shownOf<orvane::VMiniGameOptionsDialog>(); }
    template <class D> D* shownOf() { return board_test::firstShown<D>(app->scene->root().get()); }
    // A failed ASSERT here leaves open() but not the test that called it.
    void open() {
        static_cast<match3::VCGame&>(*run->vcgame).showOptions();
        // One second of loop time, so that the dialog is up before it is looked for.
        loop.advance(1000);
        ASSERT_NE(dialog(), nullptr);
    }
    // Presses the first button with this label and returns at once, because the click may change
    // the tree the buttons were collected from. A label that isn't found is recorded as a failure,
    // and the test goes on.
    void click(const std::string& label) {
        for (orvane::Button* button : buttons())
            if (button->textLabel() == label) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no row " << label;
    }
    // The unchecked cast relies on play(), which always adds a moves objective as the level's
    // limit.
    match3::ObjectiveMoves& moves() { return static_cast<match3::ObjectiveMoves&>(*run->game->objectiveLimit); }
    // Advances the loop in steps of 20 ms until the promise completes, for at most 4000 × 20 =
    // 80,000 ms. It returns null if the level hasn't ended by then or the promise completed
    // without resolving, so callers assert on the pointer first.
    std::shared_ptr<match3::LevelResult> settled() {
        for (int i = 0; i < 4000 && !result.completed(); ++i)
            loop.advance(20);
        return result.resolved() ? result.resolver()->value() : nullptr;
    }

    std::shared_ptr<match3::CMain> app;
    std::shared_ptr<match3::CGameRunMatch3> run;
    std::shared_ptr<rt::DisplayObject> screen;
    orvane::Promise<std::shared_ptr<match3::LevelResult>> result;
};

// Sixty blue gems are more than the 36 cells of the 6 × 6 board, so the gems lying there at the
// start can't meet the goal.
const Value collectOnly = Value::array({{{"type", "gem"}, {"quantity", 60}, {"gem", "blue"}}});

TEST_F(VCGameOptionsTest, OnlyAMemberAllowedToTestGetsTheTestingRows) {
    play(collectOnly);
    open();
    // The flag is still off here, so these are the rows of a member who may not test.
    const std::vector<std::string> plain = labels();
    // Counting, rather than searching, also catches a row that is listed twice.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Quit"), 1) << testing::PrintToString(plain);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Support"), 1) << testing::PrintToString(plain);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Win level"), 0);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "Lose level"), 0);
    // The first dialog has to be gone before the second is opened, or the lookup in open() could
    // find the old one with its old rows. The UI takes a shared pointer, which the raw one from
    // dialog() gets back through shared_from_this().
    dynamic_cast<orvane::MiniGameUI&>(*app->ui).hideDialog(
        std::static_pointer_cast<orvane::VMiniGameDialog>(dialog()->shared_from_this()), true);
    loop.advance(1000);

    // Asked when the dialog is built.
    orvane::MiniGameTesting::ENABLED = true;
    // The same run goes on playing, so the difference in rows comes from the flag alone.
    open();
    const std::vector<std::string> testing = labels();
    EXPECT_EQ(std::count(testing.begin(), testing.end(), "Win level"), 1) << testing::PrintToString(testing);
    EXPECT_EQ(std::count(testing.begin(), testing.end(), "Lose level"), 1);
}

TEST_F(VCGameOptionsTest, WinLevelMeetsTheCollectGoalsWithThreeMovesLeft) {
    orvane::MiniGameTesting::ENABLED = true;
    play(collectOnly);
    open();
    click("Win level");
    // Read with no loop step after the click: the counter goes from 30 to 3 within the click
    // itself.
    EXPECT_EQ(moves().moves, 3);
    int collects = 0;
    for (const auto& objective : run->game->objectives)
        if (auto* goal = dynamic_cast<match3::ObjectiveCollect*>(objective.get())) {
            // Counted so that the check below can't pass by finding no collect goal at all.
            ++collects;
            EXPECT_EQ(goal->collected, goal->quantity);
        }
    EXPECT_EQ(collects, 1);
    const auto won = settled();
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->isSuccess());
}

TEST_F(VCGameOptionsTest, WinLevelWithAnUnmetScoreGoalPlaysOnWithThreeMoves) {
    orvane::MiniGameTesting::ENABLED = true;
    // The constant is copied, because the next line adds to the list.
    Value objectives = collectOnly;
    // Scores this high keep one goal open that "Win level" doesn't meet.
    objectives.push_back({{"type", "score"}, {"scores", {900000, 950000, 990000}}});
    play(objectives);
    open();
    click("Win level");
    // Three seconds pass to give the level time to end if it were going to, and the promise must
    // still be pending.
    loop.advance(3000);
    EXPECT_FALSE(result.completed());
    EXPECT_EQ(moves().moves, 3);
    EXPECT_FALSE(run->cobjectives->success);
}

TEST_F(VCGameOptionsTest, LoseLevelEndsInFailureOnceTheContinueIsRefused) {
    orvane::MiniGameTesting::ENABLED = true;
    play(collectOnly);
    open();
    click("Lose level");
    // As with winning, the counter changes inside the click. What follows from it needs the loop.
    EXPECT_EQ(moves().moves, 0);
    match3::VGameContinueDialog* offer = nullptr;
    // Waits at most 400 × 20 = 8000 ms for the offer and stops at the first step that shows it.
    for (int i = 0; i < 400 && !offer; ++i) {
        loop.advance(20);
        offer = shownOf<match3::VGameContinueDialog>();
    }
    ASSERT_NE(offer, nullptr);
    // Being out of moves doesn't settle the level yet: the run waits for the answer to the offer.
    EXPECT_FALSE(result.completed());
    // Closing the dialog counts as refusing, and the level then ends as a failure.
    offer->closeByUser();
    const auto lost = settled();
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->isFailure());
}

TEST_F(VCGameOptionsTest, QuitEndsTheRunBeforeTheDialogStartsToHide) {
    play(collectOnly);
    open();
    // The pointer is kept from before the click, so that the check below looks at this very
    // dialog.
    auto* shown = dialog();
    click("Quit");
    // The loop hasn't been advanced since the click, so the run was settled by the click itself.
    EXPECT_TRUE(result.resolved());
    // Still having a parent means that the dialog is on the stage at the moment the run has ended.
    EXPECT_NE(shown->parent(), nullptr);
    // The promise is already resolved, so settled() returns its value without advancing the loop.
    const auto quit = settled();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->isQuit());
}

} // namespace
