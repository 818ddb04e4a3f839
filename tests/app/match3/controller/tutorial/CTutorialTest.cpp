// The game's tutorials in the main screen's app on the manual clock: the level scripts on the real
// engine with null board views (a driver makes each step's restricted move and taps the rest
// away), the booster introductions, the first-start introduction and the tutorial switch; and the
// game's overlay skin with the match-3 theme.
#include "app/support/MainScreenAppTest.h"
#include "common/SourceRoot.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/ICTasks.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/ICGame.h"
#include "match3/controller/levels/CEpisodes.h"
#include "match3/controller/levels/CGame.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/EpisodeSet.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Booster.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/levels/VLevelPreviewBoosters.h"
#include "match3/view/levels/VLevelPreviewDialog.h"
#include "match3/view/player/VBooster.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/view/tutorial/VTutorial.h"
#include "match3/view/ui/VUI.h"
#include "match3/viewcontroller/levels/VCLevels.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/text/Text.h"
#include "pwk/controller/tutorial/CTutorialPWK.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchPhase.h"
#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using orvane::Promise;
using orvane::TutorialOptions;
using orvane::TutorialTarget;
using orvane::Value;
using Cells = std::vector<std::pair<int, int>>;

// The edition's scripts, noting every step they show.
class NotingTutorial : public pwk::CTutorialPWK {
public:
    NotingTutorial(match3::CMain* cmain, std::vector<std::string>& shown) : CTutorialPWK(cmain), shown_(shown) {}
    Promise<Value> show(const std::string& id, const TutorialOptions& options = {}) override {
        shown_.push_back(id);
        return CTutorialPWK::show(id, options);
    }

private:
    std::vector<std::string>& shown_;
};

// The task list's first task, as the tasks controller tells it.
class FirstTask : public match3::ICTasks {
public:
    explicit FirstTask(std::string& id) : id_(id) {}
    void initTasks() override {}
    std::string refreshFirstTaskId() override { return id_; }

private:
    std::string& id_;
};

// A one-task list whose row is its task button, which opens the first level's preview over the
// list, as the game's list does.
class RowTaskList : public main_testing::OneTaskList {
public:
    RowTaskList(match3::CMain& app, main_testing::Story& story) : OneTaskList(app, story), app_(&app) {}
    orvane::Promise<void> showTaskList() override {
        auto* host = dynamic_cast<orvane::MiniGameUI*>(app_->ui.get());
        const auto theme = match3::Match3Theme::of(*app_);
        dialog = theme->createDialog<main_testing::OneTaskDialog>();
        dialog->isModal = true;
        dialog->task = theme->createButtonMain("Task 1");
        match3::CMain* app = app_;
        dialog->task->click = [app] {
            auto& levels = dynamic_cast<match3::VCLevels&>(*app->vclevels);
            const auto& set = *dynamic_cast<match3::CEpisodes&>(*app->cepisodes).episodeSet;
            levels.showLevelDialog(set.episodes.at(0)->levels.at(0), nullptr).otherwise([](const orvane::Reason&) {});
        };
        dialog->addButton(dialog->task);
        theme->dialogAutoSize(*dialog);
        return host->showDialog(dialog, false).then([](const std::shared_ptr<orvane::VMiniGameDialog>&) {});
    }
    std::shared_ptr<orvane::VMiniGameDialog> taskDialog() override { return dialog; }
    std::shared_ptr<rt::DisplayObject> firstTaskView() override { return dialog ? dialog->task : nullptr; }
    std::shared_ptr<rt::DisplayObject> firstTaskButton() override { return dialog ? dialog->task : nullptr; }

private:
    match3::CMain* app_;
};

class TutorialTest : public main_testing::MainScreenAppTest {
protected:
    TutorialTest() {
        auto base = adjustFactories;
        adjustFactories = [this, base](match3::CMainFactories& f) {
            base(f);
            f.runViewControllers = [this](match3::CGameRun& run) {
                if (editionViews)
                    pwk::VCGameSetPWK::forAnyRun(run);
            };
            f.tutorial = [this](match3::CMain& made) {
                auto made_ = std::make_shared<NotingTutorial>(&made, shown);
                tutorial = made_.get();
                return made_;
            };
            f.tasks = [this](match3::CMain&) { return std::make_shared<FirstTask>(firstTask); };
            f.vcTasks = [this](match3::CMain& made) {
                auto list = std::make_shared<RowTaskList>(made, story);
                tasks = list.get();
                return list;
            };
        };
    }
    ~TutorialTest() override {
        match3::CMain::TESTING_NO_TUTORIAL = false;
        run_.reset();
    }

    orvane::VMiniGameTutorial* overlay() { return ui().tutorial.get(); }
    bool overlayShown() { return overlay() && overlay()->visible(); }
    // The skip, tapped once it shows (30 s into a step); false when it never shows.
    bool skipAfterItsWait() {
        for (int i = 0; i < 31 * 60; ++i)
            advance(kFrameMs);
        if (!overlay()->button || !overlay()->button->visible())
            return false;
        tap(*overlay()->button);
        for (int i = 0; i < 10; ++i)
            advance(kFrameMs);
        return true;
    }
    void tapAt(double x, double y) {
        auto& touches = app->scene->instance()->touchProcessor();
        touches.enqueue(0, rt::TouchPhase::began, x, y);
        advance(kFrameMs);
        touches.enqueue(0, rt::TouchPhase::ended, x, y);
        advance(kFrameMs);
    }
    // The manual clock on while real time passes for the stand-in, until the condition holds.
    bool waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            advance(kFrameMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // A tap where no target is: the top left corner.
    void tapAway() { tapAt(4, 4); }

    // The level at that place of the first episode, with its document from the content folder, run
    // through its opening: the script (if any) has started.
    match3::CGameRun& startLevel(unsigned index) {
        auto level = levelAt(index);
        std::ifstream in(testsupport::sourceRoot() / "content/level" / (level->id + ".json"));
        level->levelData = Value::parse(in);
        // The boards' free cells are filled at random: a fixed stream keeps each scripted move's match
        // (the level runner's test plays the same boards on its own seeds).
        app->cgame->seed = 1;
        run_ = app->cgame->createGame(level);
        touch_ = std::make_shared<match3::ScriptedTouchSource>();
        run_->cinput->touchListener = touch_;
        auto opening = run_->startGame();
        for (int i = 0; i < 1000 && !opening.completed(); ++i)
            advance(kFrameMs);
        EXPECT_TRUE(opening.resolved());
        run_->runGame();
        advance(kFrameMs);
        return *run_;
    }
    // A swap from the first cell to the second, or a tap of a single one, through the board's input.
    void play(const Cells& cells) {
        const double pitch = match3::BoardGeometry::pitch();
        const auto [ax, ay] = cells.front();
        if (cells.size() == 1) {
            touch_->tap((ax + 0.5) * pitch, (ay + 0.5) * pitch);
        } else {
            const auto [bx, by] = cells.back();
            touch_->drag((ax + 0.5) * pitch, (ay + 0.5) * pitch, (bx + 0.5) * pitch, (by + 0.5) * pitch);
        }
        advance(kFrameMs);
    }
    // Lets the step just shown play its show (0.6 s) and arm its trigger (0.2 s more).
    void settleStep() {
        for (int i = 0; i < 60; ++i)
            advance(kFrameMs);
    }
    // Plays the running script: each step's move from the table, the others tapped away; calls
    // atStep with each new step id before the driver acts. Fails after a minute of play.
    void driveScript(const std::map<std::string, Cells>& moves,
                     const std::function<void(const std::string&)>& atStep = {}) {
        std::size_t handled = 0;
        for (int frame = 0; frame < 3600 && tutorial->scriptRunning(); ++frame) {
            advance(kFrameMs);
            if (shown.size() <= handled || !overlayShown())
                continue;
            settleStep();
            const std::string id = shown[handled++];
            if (atStep)
                atStep(id);
            const auto move = moves.find(id);
            if (move != moves.end())
                play(move->second);
            else
                tapAway();
        }
        EXPECT_FALSE(tutorial->scriptRunning()) << "the script is still going";
        for (int i = 0; i < 60; ++i)
            advance(kFrameMs);
    }

    std::vector<std::string> shown;
    NotingTutorial* tutorial = nullptr;
    std::string firstTask = "5";
    // Whether the runs made get the edition's board views.
    bool editionViews = false;
    std::shared_ptr<match3::CGameRun> run_;
    std::shared_ptr<match3::ScriptedTouchSource> touch_;
};

// The scripted levels, each with its steps in order and the restricted move of each move step.
struct Script {
    unsigned index;
    std::vector<std::string> steps;
    std::map<std::string, Cells> moves;
};

const std::vector<Script>& scripts() {
    static const std::vector<Script> table{
        {1, {"game.match3", "game.collect"}, {{"game.match3", {{5, 3}, {5, 4}}}}},
        {2,
         {"game.match4", "game.killLine", "game.powers"},
         {{"game.match4", {{4, 3}, {4, 4}}}, {"game.killLine", {{4, 4}}}}},
        {3, {"game.matchZone", "game.killZone"}, {{"game.matchZone", {{4, 4}, {5, 4}}}, {"game.killZone", {{4, 5}}}}},
        {4, {"game.cupcake.use", "game.cupcake.match6"}, {{"game.cupcake.use", {{8, 0}, {8, 1}}}}},
        {6, {"game.layer.match", "game.layer.collect"}, {{"game.layer.match", {{5, 3}, {5, 4}}}}},
        {10, {"game.wrapper.match", "game.wrapper.collect"}, {{"game.wrapper.match", {{3, 1}, {3, 2}}}}},
        {20, {"game.hidden.match", "game.hidden.collect"}, {{"game.hidden.match", {{3, 3}, {3, 4}}}}},
        {30, {"game.crate.match", "game.crate.collect"}, {{"game.crate.match", {{7, 1}, {7, 2}}}}},
        {40, {"game.drop.show", "game.drop.match", "game.drop.exit"}, {{"game.drop.match", {{4, 3}, {5, 3}}}}},
        {63,
         {"game.spread.show", "game.spread.match", "game.spread.objective"},
         {{"game.spread.match", {{7, 3}, {7, 4}}}}},
    };
    return table;
}

TEST_F(TutorialTest, EachScriptedLevelShowsItsStepsAndTakesOnlyItsMoves) {
    start();
    for (const Script& script : scripts()) {
        SCOPED_TRACE("level index " + std::to_string(script.index));
        shown.clear();
        match3::CGameRun& run = startLevel(script.index);
        ASSERT_TRUE(tutorial->scriptRunning());
        // While the script runs the hint is quick and shows the best move.
        EXPECT_EQ(run.chelp->highlightDelay, 1000u);
        EXPECT_TRUE(run.chelp->highlightBest);
        driveScript(script.moves, [&](const std::string& id) {
            const auto move = script.moves.find(id);
            if (move == script.moves.end())
                return;
            // Only the step's cells are open, and a swap elsewhere is refused.
            ASSERT_TRUE(run.cinput->restrictedCells);
            EXPECT_EQ(run.cinput->restrictedCells->size(), move->second.size());
            auto next = run.getMovePromise();
            play({{0, 1}, {1, 1}});
            settleStep();
            EXPECT_FALSE(next.completed()) << id << ": a swap outside the step was taken";
        });
        EXPECT_EQ(shown, script.steps);
        // Once it has settled: the usual hint, nothing restricted, the overlay off.
        EXPECT_EQ(run.chelp->highlightDelay, match3::CHelp::DELAY);
        EXPECT_FALSE(run.chelp->highlightBest);
        EXPECT_FALSE(run.cinput->restrictedCells);
        EXPECT_TRUE(run.cinput->enabled);
        EXPECT_FALSE(overlayShown());
    }
}

TEST_F(TutorialTest, TheSecondStepOfLevelTwoTakesOnlyATapOfTheLinePower) {
    start();
    match3::CGameRun& run = startLevel(2);
    driveScript(scripts()[1].moves, [&](const std::string& id) {
        if (id != "game.killLine")
            return;
        auto next = run.getMovePromise();
        // A swap beside the power, and one that moves the power's neighbour away: neither counts.
        play({{3, 4}, {3, 5}});
        play({{5, 4}, {5, 5}});
        settleStep();
        EXPECT_FALSE(next.completed());
        EXPECT_EQ(shown.back(), "game.killLine");
    });
    EXPECT_EQ(shown, scripts()[1].steps);
}

TEST_F(TutorialTest, LevelTwentyIgnoresTheBoardDuringTheHiddenShapeStep) {
    start();
    match3::CGameRun& run = startLevel(20);
    bool during = true;
    driveScript(scripts()[6].moves, [&](const std::string& id) {
        if (id == "game.hidden.collect")
            during = run.cinput->enabled;
    });
    EXPECT_EQ(shown, scripts()[6].steps);
    EXPECT_FALSE(during) << "the board takes touches during the step";
    EXPECT_TRUE(run.cinput->enabled);
}

TEST_F(TutorialTest, ALevelThatEndsDuringTheHiddenShapeStepGetsItsBoardBack) {
    start();
    match3::CGameRun& run = startLevel(20);
    for (int frame = 0; frame < 600 && shown.size() < 2; ++frame) {
        advance(kFrameMs);
        if (shown.size() == 1 && overlayShown() && run.cinput->restrictedCells) {
            settleStep();
            play({{3, 3}, {3, 4}});
        }
    }
    ASSERT_EQ(shown.back(), "game.hidden.collect");
    settleStep();
    ASSERT_FALSE(run.cinput->enabled);
    // The player quits in the middle of the step: it ends as skipped and nothing stays off.
    auto step = overlay()->promise();
    run.cobjectives->quitGame();
    for (int i = 0; i < 60; ++i)
        advance(kFrameMs);
    EXPECT_TRUE(step.rejected());
    EXPECT_FALSE(tutorial->scriptRunning());
    EXPECT_TRUE(run.cinput->enabled);
    EXPECT_EQ(run.chelp->highlightDelay, match3::CHelp::DELAY);
    EXPECT_FALSE(overlayShown());
}

TEST_F(TutorialTest, ARunDroppedDuringItsScriptTakesTheOverlayWithIt) {
    start();
    startLevel(1);
    for (int i = 0; i < 60 && !overlayShown(); ++i)
        advance(kFrameMs);
    ASSERT_TRUE(overlayShown());
    auto step = overlay()->promise();
    run_.reset();
    for (int i = 0; i < 90; ++i)
        advance(kFrameMs);
    EXPECT_TRUE(step.rejected());
    EXPECT_FALSE(tutorial->scriptRunning());
    EXPECT_FALSE(overlayShown());
}

TEST_F(TutorialTest, ASkippedStepEndsTheScriptAndHandsOverToTheBoosters) {
    start();
    // An in-game booster whose introduction is due: it follows the skipped script.
    booster("killOne")->setQuantity(1);
    match3::CGameRun& run = startLevel(20);
    for (int i = 0; i < 60 && shown.empty(); ++i)
        advance(kFrameMs);
    ASSERT_EQ(shown, std::vector<std::string>{"game.hidden.match"});
    // Nothing but the skip ends a move step that is not made; it comes after 30 s.
    auto step = overlay()->promise();
    ASSERT_TRUE(skipAfterItsWait());
    ASSERT_TRUE(step.rejected());
    step.otherwise([](const orvane::Reason& reason) { EXPECT_EQ(reason.toString(), "cancelled"); });
    EXPECT_FALSE(tutorial->scriptRunning());
    EXPECT_FALSE(run.cinput->restrictedCells);
    EXPECT_TRUE(run.cinput->enabled);
    EXPECT_EQ(run.chelp->highlightDelay, match3::CHelp::DELAY);
    EXPECT_FALSE(run.chelp->highlightBest);
    for (int i = 0; i < 60; ++i)
        advance(kFrameMs);
    EXPECT_EQ(shown, (std::vector<std::string>{"game.hidden.match", "boosters.killOne.intro"}));
}

TEST_F(TutorialTest, TheSkipEndsEveryStepItComesOnNotOnlyTheFirst) {
    start();
    for (const unsigned index : {20u, 30u, 20u}) {
        SCOPED_TRACE("level index " + std::to_string(index));
        shown.clear();
        match3::CGameRun& run = startLevel(index);
        for (int i = 0; i < 60 && shown.empty(); ++i)
            advance(kFrameMs);
        ASSERT_EQ(shown.size(), 1u);
        // A move step that is not made: only the skip, after 30 s, ends it.
        auto step = overlay()->promise();
        ASSERT_TRUE(skipAfterItsWait());
        EXPECT_TRUE(step.rejected());
        EXPECT_FALSE(tutorial->scriptRunning());
        EXPECT_FALSE(run.cinput->restrictedCells);
        for (int i = 0; i < 60; ++i)
            advance(kFrameMs);
        EXPECT_FALSE(overlayShown());
    }
}

TEST_F(TutorialTest, AnInGameBoosterWaitsForALevelWithoutAScript) {
    start();
    booster("killOne")->setQuantity(2);
    startLevel(30);
    driveScript(scripts()[7].moves);
    EXPECT_EQ(shown, scripts()[7].steps) << "the crate script runs alone";

    shown.clear();
    match3::CGameRun& next = startLevel(31);
    for (int i = 0; i < 60; ++i)
        advance(kFrameMs);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "boosters.killOne.intro");
    EXPECT_FALSE(tutorial->scriptRunning());
    (void)next;
}

TEST_F(TutorialTest, TheInGameIntroductionPointsAtTheBoostersButtonOnTheBoard) {
    start();
    auto hammer = booster("killOne");
    hammer->setQuantity(1);
    // The edition's board screen, with a booster bar of one button standing in for the board's row.
    editionViews = true;
    auto level = levelAt(31);
    std::ifstream in(testsupport::sourceRoot() / "content/level" / (level->id + ".json"));
    level->levelData = Value::parse(in);
    run_ = app->cgame->createGame(level);
    auto screen = std::dynamic_pointer_cast<match3::VGame>(run_->vgame);
    ASSERT_TRUE(screen);
    ui().root()->layerViews->addChild(screen);
    screen->resize(ui().width(), ui().height());
    auto bar = std::make_shared<orvane::Container>();
    auto button = vcboosters().createVBooster(hammer, true);
    button->setPosition(400, 1700);
    bar->addChild(button);
    screen->vboosters = bar;
    screen->addChild(bar);
    EXPECT_EQ(screen->getTutorialBooster(*hammer), button);
    EXPECT_EQ(screen->getTutorialBooster(*booster("bomb")), nullptr);

    touch_ = std::make_shared<match3::ScriptedTouchSource>();
    run_->cinput->touchListener = touch_;
    auto opening = run_->startGame();
    for (int i = 0; i < 1000 && !opening.completed(); ++i)
        advance(kFrameMs);
    run_->runGame();
    for (int i = 0; i < 60 && shown.empty(); ++i)
        advance(kFrameMs);
    ASSERT_EQ(shown, std::vector<std::string>{"boosters.killOne.intro"});
    settleStep();
    tapAway();
    for (int i = 0; i < 60 && shown.size() < 2; ++i)
        advance(kFrameMs);
    ASSERT_EQ(shown.back(), "boosters.select");
    settleStep();
    const rt::Rectangle zone = overlay()->pixelZone();
    const rt::Rectangle bounds = button->getBounds(app->scene->instance()->stage().get());
    EXPECT_LE(zone.x, bounds.x);
    EXPECT_GE(zone.right(), bounds.right());
    EXPECT_LE(zone.y, bounds.y);
    EXPECT_GE(zone.bottom(), bounds.bottom());
    tap(*button);
    for (int i = 0; i < 60 && shown.size() < 3; ++i)
        advance(kFrameMs);
    EXPECT_EQ(shown.back(), "boosters.killOne.use");
    screen->removeFromParent();
}

TEST_F(TutorialTest, TheBombIsIntroducedOnceOverThePreviewOfTheEighthLevel) {
    start();
    auto bomb = booster("bomb");
    bomb->setQuantity(1);
    bomb->setSelected(true);
    vclevels().showLevelDialog(levelAt(8), nullptr);
    waitFor([&] { return !shown.empty(); });
    ASSERT_EQ(shown, std::vector<std::string>{"boosters.bomb.intro"});
    EXPECT_FALSE(bomb->selected()) << "unselected first, so the player's tap selects it";
    settleStep();
    tapAway();
    for (int i = 0; i < 60 && shown.size() < 2; ++i)
        advance(kFrameMs);
    ASSERT_EQ(shown.back(), "boosters.select");
    settleStep();
    // The step points at the bomb's button in the preview's row, and a tap on it ends the step.
    const auto preview = vclevels().vlevelDialog;
    ASSERT_TRUE(preview && preview->vboosters);
    const auto button = preview->vboosters->getVBooster(*bomb);
    ASSERT_TRUE(button);
    const rt::Rectangle zone = overlay()->pixelZone();
    const rt::Rectangle bounds = button->getBounds(app->scene->instance()->stage().get());
    EXPECT_LE(zone.x, bounds.x);
    EXPECT_GE(zone.right(), bounds.right());
    tap(*button);
    for (int i = 0; i < 60 && shown.size() < 3; ++i)
        advance(kFrameMs);
    ASSERT_EQ(shown.back(), "boosters.bomb.use");
    EXPECT_TRUE(bomb->selected());
    settleStep();
    tapAway();
    for (int i = 0; i < 60; ++i)
        advance(kFrameMs);
    EXPECT_FALSE(overlayShown());

    // The next preview introduces nothing.
    preview->closeByUser();
    playOut();
    shown.clear();
    vclevels().showLevelDialog(levelAt(8), nullptr);
    ASSERT_TRUE(waitFor([&] { return vclevels().vlevelDialog && vclevels().vlevelDialog->parent(); }));
    for (int i = 0; i < 120; ++i)
        advance(kFrameMs);
    EXPECT_TRUE(shown.empty());
}

TEST_F(TutorialTest, TheSwitchStopsScriptsAndBoosterIntroductionsButNotTheIntroduction) {
    start();
    match3::CMain::TESTING_NO_TUTORIAL = true;
    booster("killOne")->setQuantity(1);
    startLevel(1);
    for (int i = 0; i < 120; ++i)
        advance(kFrameMs);
    EXPECT_FALSE(tutorial->scriptRunning());
    EXPECT_TRUE(shown.empty());
    auto before = tutorial->boostersCheckBefore(levelAt(8));
    advance(kFrameMs);
    EXPECT_TRUE(before.resolved());
    EXPECT_TRUE(shown.empty());
    tutorial->checkTask();
    for (int i = 0; i < 30; ++i)
        advance(kFrameMs);
    EXPECT_EQ(shown, std::vector<std::string>{"play"});
}

TEST_F(TutorialTest, TutorialIntroLeadsFromThePlayButtonToTheFirstTask) {
    start();
    for (int boot = 0; boot < 2; ++boot) {
        SCOPED_TRACE("check " + std::to_string(boot + 1));
        shown.clear();
        auto intro = tutorial->checkTask();
        for (int i = 0; i < 30; ++i)
            advance(kFrameMs);
        ASSERT_EQ(shown, std::vector<std::string>{"play"});
        EXPECT_EQ(dynamic_cast<match3::VTutorial&>(*overlay()).callout->text(), text("tutorial.play"));
        // The step sits on the HUD's Play, whose tap opens the task list.
        ASSERT_TRUE(hud().play);
        tap(*hud().play);
        for (int i = 0; i < 10; ++i)
            advance(kFrameMs);
        ASSERT_TRUE(tasks && dynamic_cast<RowTaskList*>(tasks)->taskDialog());
        const auto dialog = dynamic_cast<RowTaskList*>(tasks)->dialog;
        EXPECT_FALSE(dialog->close && dialog->close->visible());
        EXPECT_FALSE(dialog->settings && dialog->settings->isCloseableOutside);
        EXPECT_EQ(shown.size(), 1u) << "the task step waits 0.3 s";
        for (int i = 0; i < 30; ++i)
            advance(kFrameMs);
        ASSERT_EQ(shown, (std::vector<std::string>{"play", "tasks"}));
        settleStep();
        // The task opens the preview, which keeps its close button off until it settles.
        tap(*dialog->task);
        ASSERT_TRUE(waitFor([&] { return vclevels().vlevelDialog && vclevels().vlevelDialog->parent(); }));
        playOut();
        const auto preview = vclevels().vlevelDialog;
        ASSERT_TRUE(preview);
        EXPECT_FALSE(overlayShown());
        EXPECT_FALSE(preview->close && preview->close->visible());
        EXPECT_FALSE(intro.completed());
        // The list settled as the preview covered it; the player leaves the preview: both get
        // their close back.
        preview->closeByUser();
        playOut();
        ASSERT_TRUE(intro.completed());
        EXPECT_TRUE(!preview->close || preview->close->visible());
        EXPECT_TRUE(!dialog->close || dialog->close->visible());
        EXPECT_TRUE(dialog->settings && dialog->settings->isCloseableOutside);
        if (dialog->parent()) {
            dialog->closeByUser();
            playOut();
        }
    }
    // A player whose first task is another sees nothing.
    firstTask = "2";
    shown.clear();
    auto none = tutorial->checkTask();
    advance(kFrameMs);
    EXPECT_TRUE(none.resolved());
    EXPECT_TRUE(shown.empty());
}

TEST_F(TutorialTest, APlayerWhoOpenedTheListBeforeTheIntroductionIsLedOnFromTheList) {
    start();
    ASSERT_TRUE(hud().play);
    tap(*hud().play);
    for (int i = 0; i < 10; ++i)
        advance(kFrameMs);
    const auto dialog = dynamic_cast<RowTaskList*>(tasks)->dialog;
    ASSERT_TRUE(dialog && dialog->stage() && dialog->visible());
    auto intro = tutorial->checkTask();
    for (int i = 0; i < 40; ++i)
        advance(kFrameMs);
    // Pointing at the Play under the list would leave the player nothing to tap.
    ASSERT_EQ(shown, std::vector<std::string>{"tasks"});
    settleStep();
    tap(*dialog->task);
    ASSERT_TRUE(waitFor([&] { return vclevels().vlevelDialog && vclevels().vlevelDialog->parent(); }));
    playOut();
    vclevels().vlevelDialog->closeByUser();
    playOut();
    EXPECT_TRUE(intro.completed());
}

TEST_F(TutorialTest, TheIntroductionWaitsForADialogShownBeforeItToClose) {
    start();
    // A dialog that came first, as a purchase's thanks at a start.
    auto thanks = theme().createDialog<orvane::VMiniGameDialog>();
    theme().dialogAutoSize(*thanks);
    ui().showDialog(thanks);
    for (int i = 0; i < 30; ++i)
        advance(kFrameMs);
    auto intro = tutorial->checkTask();
    for (int i = 0; i < 60; ++i)
        advance(kFrameMs);
    EXPECT_TRUE(shown.empty()) << "a step over the dialog would leave nothing to tap";
    thanks->closeByUser();
    for (int i = 0; i < 60; ++i)
        advance(kFrameMs);
    EXPECT_EQ(shown, std::vector<std::string>{"play"});
    EXPECT_FALSE(intro.completed());
}

// The overlay skin with the match-3 theme, shown over quads of the views layer.
class OverlayTest : public TutorialTest {
protected:
    std::shared_ptr<rt::Quad> box(double x, double y, double w = 100, double h = 100) {
        auto quad = std::make_shared<rt::Quad>(w, h, 0x3366AA);
        quad->setPosition(x, y);
        ui().root()->layerViews->addChild(quad);
        return quad;
    }
    match3::VTutorial& view() { return dynamic_cast<match3::VTutorial&>(*ui().tutorial); }
    void showStep(std::optional<TutorialTarget> target) {
        TutorialOptions options;
        options.target = std::move(target);
        tutorial->show("game.match3", options);
        settleStep();
    }
};

TEST_F(OverlayTest, TheHeroAndItsCalloutMakeRoomForTheZone) {
    start();
    struct Case {
        const char* name;
        double x, y;
        double heroX;
        double offsetX, offsetY;
        const char* placement;
        bool gradient;
    };
    const double w = 1080, h = 1920;
    const Case cases[] = {
        {"right and high", 700, 400, 200, 140, -70, "w", true},
        {"left of 0.4 w", 200, 400, w - 200, -140, -70, "e", true},
        {"below 0.75 h", 700, 1600, 200, 140, -300, "w", false},
        {"left and low", 100, 1700, w - 200, -140, -300, "e", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showStep(TutorialTarget{box(c.x, c.y)});
        ASSERT_TRUE(view().hero && view().callout && view().gradient);
        EXPECT_DOUBLE_EQ(view().hero->x(), c.heroX);
        EXPECT_DOUBLE_EQ(view().hero->y(), h - 300);
        // The hero stands on its side, as a left character or a right one.
        ASSERT_TRUE(view().heroCharacter);
        EXPECT_EQ(dynamic_cast<main_testing::FakeCharacter&>(*view().heroCharacter.view()).left, c.heroX == 200);
        EXPECT_DOUBLE_EQ(view().callout->settings->offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(view().callout->settings->offsetY, c.offsetY);
        EXPECT_EQ(view().callout->settings->placement, c.placement);
        EXPECT_EQ(view().gradient->visible(), c.gradient);
        EXPECT_FALSE(view().arrow->visible());
        for (const auto& quad : view().overlays)
            EXPECT_DOUBLE_EQ(quad->alpha(), 0.6);
        // The dimmed layer scales about the zone's centre.
        EXPECT_DOUBLE_EQ(view().layerOverlay->pivotX(), view().pixelCenter().x);
        EXPECT_DOUBLE_EQ(view().layerOverlay->x(), view().pixelCenter().x);
        EXPECT_EQ(view().callout->text(), text("tutorial.game.match3"));
    }
    (void)w;
}

TEST_F(OverlayTest, AnEmptyZoneLooksUndimmedButStillTakesTheTouches) {
    start();
    auto below = box(100, 100, 300, 300);
    showStep(std::nullopt);
    EXPECT_DOUBLE_EQ(view().hero->x(), 200);
    for (const auto& quad : view().overlays)
        EXPECT_DOUBLE_EQ(quad->alpha(), 0.01);
    // A touch on the box lands on the overlay's quads, not on the box.
    rt::DisplayObject* hit = app->scene->instance()->stage()->hitTest({250, 250});
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit, below.get());
    bool onOverlay = false;
    for (const auto& quad : view().overlays)
        onOverlay = onOverlay || quad.get() == hit;
    EXPECT_TRUE(onOverlay);
}

TEST_F(OverlayTest, TheTapLineFadesInLateOnATapStep) {
    start();
    auto target = box(700, 400);
    TutorialOptions options;
    options.target = TutorialTarget{target};
    options.trigger = orvane::TutorialTrigger(TutorialOptions::TAP);
    tutorial->show("game.match3", options);
    auto& line = *view().tapToContinue;
    EXPECT_EQ(line.text(), text("lib.general.tapToContinue"));
    // The show lasts 0.6 s; the line is due 3 s after, and fades in over 1 s from 0.4 s later.
    double elapsed = 0;
    auto until = [&](double ms) {
        while (elapsed + 1 <= ms) {
            advance(1);
            elapsed += 1;
        }
    };
    until(3550);
    EXPECT_FALSE(line.visible());
    until(3950);
    EXPECT_TRUE(line.visible());
    EXPECT_DOUBLE_EQ(line.alpha(), 0);
    until(4500);
    EXPECT_GT(line.alpha(), 0.3);
    EXPECT_LT(line.alpha(), 0.7);
    until(5050);
    EXPECT_DOUBLE_EQ(line.alpha(), 1);
    EXPECT_DOUBLE_EQ(line.y(), 1920 - 200);
    // A step without the tap trigger hides it at once and never shows it.
    TutorialOptions plain;
    plain.target = TutorialTarget{target};
    tutorial->show("game.match4", plain);
    advance(1);
    EXPECT_FALSE(line.visible());
    EXPECT_DOUBLE_EQ(line.alpha(), 0);
    advance(6000);
    EXPECT_FALSE(line.visible());
}

} // namespace
