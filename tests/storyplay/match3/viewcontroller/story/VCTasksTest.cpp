// The task dialog flow on the manual clock, over the sample story on the stand-in, with a level
// view-controller whose preview the test wins or closes and a story player that ends the
// paragraph it plays.
#include "match3/viewcontroller/story/VCTasks.h"

#include "app/support/PackagedDisplay.h"
#include "common/SourceRoot.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTasks.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelNext.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/tasks/TaskList.h"
#include "match3/model/story/tasks/TaskStory.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "match3/view/story/tasks/VTaskList.h"
#include "match3/view/story/tasks/VTaskStory.h"
#include "match3/view/story/tasks/VTaskWIP.h"
#include "match3/view/story/tasks/VTasksReward.h"
#include "match3/viewcontroller/levels/VCLevels.h"
#include "orvane/Err.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Progress.h"
#include "orvane/scene/text/Text.h"

#include "storyplay/support/StoryAppTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using match3::LevelNext;
using match3::TasksReward;
using orvane::Promise;
using orvane::Value;

// The preview of a task's level, won or closed by the test; an unpublished level goes to the
// real alert.
class ScriptedLevels : public match3::VCLevels {
public:
    using VCLevels::VCLevels;
    // Each call is counted, also for an unpublished level. A published one gets a fresh Deferred,
    // because the one before may already be settled and would end the new preview at once.
    Promise<std::shared_ptr<LevelNext>> showLevel(std::shared_ptr<match3::Level> level) override {
        ++previews;
        if (!level->published())
            return VCLevels::showLevel(level);
        pending = orvane::Deferred<std::shared_ptr<LevelNext>>();
        return pending.promise();
    }
    // Ends the latest preview with a result of the given type. A preview must be open, so the
    // tests let the clock run after play() before they call it.
    void end(std::string_view type) {
        auto result = std::make_shared<match3::LevelResult>();
        result->type = std::string(type);
        pending.resolve(std::make_shared<LevelNext>(result));
    }
    // The rejection a player causes by closing the preview; the tests find its code again as
    // "cancelled" at the end of the whole flow.
    void close() { pending.reject(orvane::Reason(orvane::Err::CANCELLED)); }

    int previews = 0;
    orvane::Deferred<std::shared_ptr<LevelNext>> pending;
};

// Plays the task's paragraph as the story player would: it ends it, then what follows.
class EndingStory : public match3::IVCStory {
public:
    // The app is kept as a plain pointer and not owned, so it must outlive this player.
    explicit EndingStory(match3::CMain& app) : app_(&app) {}
    // Ends at most one paragraph, the next unseen one, and resolves at once. With nothing unseen
    // it resolves too and records nothing.
    Promise<void> playOn() override {
        auto& story = dynamic_cast<match3::CStory&>(*app_->cstory);
        if (auto next = story.getNextUnseenParagraph()) {
            played.push_back(next->id);
            story.endParagraph(*next);
        }
        return Promise<void>::resolvedWith();
    }
    // Ends the given paragraph first, so that the playOn() behind it looks for the next unseen one
    // with this one out of the way. One call can therefore record two ids.
    Promise<void> playTask(std::shared_ptr<match3::StoryParagraph> paragraph) override {
        played.push_back(paragraph->id);
        dynamic_cast<match3::CStory&>(*app_->cstory).endParagraph(*paragraph);
        return playOn();
    }
    std::vector<std::string> played;

private:
    match3::CMain* app_;
};

// Reads the whole file as it is; one that cannot be opened gives an empty text and no error.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VCTasksTest : public story_testing::StoryAppTest {
protected:
    // The application directory is a static setting that start() points at the source tree. It is
    // put back here so that it does not carry over into the next test of the same process.
    ~VCTasksTest() override { orvane::AssetFolder::setApplicationDirectory({}); }

    // The order matters: the display and the texts come before the dialog is built, the login
    // before the story is loaded, and the scripted levels and story player replace the app's own
    // before a task is played. An ASSERT or a failed step in here leaves only start(), not the
    // test.
    void start() {
        orvane::AssetFolder::setApplicationDirectory(testsupport::sourceRoot());
        makeApp();
        app->scene->surface = std::make_shared<orvane::NullDisplaySurface>();
        app->lang.changeFromText("en", readText(testsupport::sourceRoot() / "content/lang/en.json"));
        ASSERT_TRUE(app_testing::startPackagedDisplay(*app, loop));
        logIn();
        loadStart();
        expectDone(story().loadCurrentChapter());
        levels = std::make_shared<ScriptedLevels>(app.get());
        app->vclevels = levels;
        storyPlayer = std::make_shared<EndingStory>(*app);
        app->vcstory = storyPlayer;
        // The task level: the first of a published episode.
        episode = std::make_shared<match3::Episode>();
        // The published flag of the episode decides whether its level can be previewed; a later
        // test sets it to 0 to reach the alert.
        episode->published = 1;
        auto level = std::make_shared<match3::Level>();
        level->id = "1";
        episode->addLevel(level);
        episode->current = level;
        player().episodes = {episode};
        tasks().initTasks();
        // The head seen: "5" (2 wins) and "6" (3 wins) open.
        paragraph("1")->seen = true;
        // The list has to be worked out again after "1" is marked seen, since that is what opens
        // its two successors.
        tasks().updateTaskList();
    }
    match3::CTasks& tasks() { return dynamic_cast<match3::CTasks&>(*app->ctasks); }
    match3::VCTasks& vctasks() { return dynamic_cast<match3::VCTasks&>(*app->vctasks); }
    orvane::MiniGameUI& ui() { return dynamic_cast<orvane::MiniGameUI&>(*app->ui); }
    // An unknown id is reported as a failure and returns null, which the callers use without a
    // check.
    std::shared_ptr<match3::StoryParagraph> paragraph(const std::string& id) {
        for (const auto& each : player().chapter->paragraphs)
            if (each->id == id)
                return each;
        ADD_FAILURE() << "no paragraph " << id;
        return nullptr;
    }
    // Unlike paragraph() this returns null without a report, as a task may rightly be off the
    // list. row() dereferences the result, so it may be asked only for a task that is listed.
    std::shared_ptr<match3::Task> task(const std::string& id) {
        for (const auto& each : tasks().taskList->tasks)
            if (each->id() == id)
                return each;
        return nullptr;
    }
    // Having a dialog is not enough: it is kept after being hidden, and only its parent tells
    // whether it is on screen.
    bool dialogShown() { return vctasks().vtaskDialog && vctasks().vtaskDialog->parent(); }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        // Rows are named by their task's id; a row whose task has no id is listed as "wip".
        for (const auto& row : vctasks().vtaskList->vtasks)
            out.push_back(row->task->id().value_or("wip"));
        return out;
    }
    // Seconds on the manual clock, with real time for the stand-in's replies.
    void run(double seconds) {
        // Steps of 10 ms, so run(0.1) makes ten steps of the clock and sleeps at least 3 ms of
        // real time. Without the sleeps the clock could run far ahead of the replies.
        for (double t = 0; t < seconds * 1000; t += 10) {
            loop.advance(10);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    std::shared_ptr<match3::VTaskStory> row(const std::string& id) {
        return std::dynamic_pointer_cast<match3::VTaskStory>(vctasks().vtaskList->getVTask(*task(id)));
    }
    // The task's Play as a tap on its button would run it.
    Promise<void> play(const std::string& id) { return row(id)->onClick(); }

    std::shared_ptr<ScriptedLevels> levels;
    std::shared_ptr<EndingStory> storyPlayer;
    std::shared_ptr<match3::Episode> episode;
};

TEST_F(VCTasksTest, TheDialogIsBuiltOnceFromTheListAndLaterShowsRefreshOnlyTheHeader) {
    start();
    expectDone(vctasks().showTaskList());
    run(1);
    ASSERT_TRUE(dialogShown());
    const auto& dialog = *vctasks().vtaskDialog;
    EXPECT_TRUE(dialog.isModal);
    EXPECT_EQ(dialog.classNames.back(), "tasks.list");
    EXPECT_EQ(dialog.title->text(), "Tasks");
    EXPECT_EQ(dialog.w(), 1000);
    EXPECT_EQ(dialog.h(), 1600);
    EXPECT_EQ(rows(), (std::vector<std::string>{"5", "6"}));
    auto& list = *vctasks().vtaskList;
    // The header is 160 high and the list begins at 180, which leaves 20 between them. Rows of 260
    // start 290 apart, which leaves 30.
    EXPECT_EQ(list.vreward->h(), 160);
    EXPECT_EQ(list.vlist->y(), 180);
    EXPECT_EQ(list.vtasks[0]->y(), 0);
    EXPECT_EQ(list.vtasks[1]->y(), 290);
    EXPECT_EQ(list.vtasks[1]->h(), 260);
    EXPECT_EQ(list.vtasks[1]->w(), list.w());

    // A copy of the shared pointers, so the later comparison holds only if the very same row
    // objects are still there and not equal ones built anew.
    const auto before = list.vtasks;
    ui().hideDialog(vctasks().vtaskDialog, false).done();
    run(1);
    // A new reward object is put in while the dialog is hidden. The header must point at this one
    // on the next show, although the rows stay as they were.
    player().tasksReward = TasksReward::fromJSON(player().boosters, Value{{"id", "3"}, {"done", 2}, {"tasks", 5}});
    expectDone(vctasks().showTaskList());
    EXPECT_EQ(list.vtasks, before);
    EXPECT_EQ(list.vreward->reward, player().tasksReward);
}

TEST_F(VCTasksTest, AWinBeforeTheLastOneOpensTheNextPreviewAtOnce) {
    start();
    expectDone(vctasks().showTaskList());
    run(1);
    // "6" needs three wins, so the first one leaves it open and the flow has to go on to another
    // preview instead of the story.
    auto flow = testing_support::watch(play("6"));
    run(0.1);
    ASSERT_EQ(levels->previews, 1);
    levels->end(match3::LevelResult::TYPE_SUCCESS);
    run(0.05);
    // Counting: the dialog back, disabled, the row and the header filling.
    EXPECT_TRUE(dialogShown());
    EXPECT_FALSE(vctasks().vtaskDialog->close->touchable());
    EXPECT_FALSE(vctasks().vtaskDialog->settings->isCloseableOutside);
    // The win is in the model only 0.05 seconds after the preview ends, while the bars are still
    // filling. The animation follows the count and not the other way round.
    EXPECT_EQ(paragraph("6")->done, 1u);
    EXPECT_EQ(player().tasksReward->done, 1u);
    run(1.2);
    ASSERT_TRUE(runUntil([&] { return levels->previews == 2; }));
    // The one win is counted twice over: 1 of the task's 3 and 1 of the 7 the reward asks for.
    EXPECT_EQ(row("6")->progress->label()->text(), "1/3");
    EXPECT_EQ(vctasks().vtaskList->vreward->progress->label()->text(), "1/7");
    EXPECT_TRUE(vctasks().vtaskDialog->close->touchable());
    EXPECT_EQ(levels->previews, 2);
    EXPECT_FALSE(flow->settled());
    // The saved progress holds the win.
    const std::size_t saves = logCount("save");
    EXPECT_GT(saves, 0u);
    EXPECT_EQ(player().paragraphTasks.value("6", Value()).get<unsigned>(), 1u);

    // A closed preview counts nothing and ends the flow with its rejection.
    levels->close();
    run(0.1);
    ASSERT_TRUE(flow->settled());
    ASSERT_TRUE(flow->reason);
    EXPECT_EQ(codeOf(*flow->reason), "cancelled");
    EXPECT_EQ(paragraph("6")->done, 1u);
    EXPECT_EQ(player().tasksReward->done, 1u);
}

TEST_F(VCTasksTest, TheLastWinPlaysTheStoryAndTheNewTasksArrive) {
    start();
    // "5" needs two wins, and one is set before the dialog is built, so the single win below
    // completes it.
    paragraph("5")->done = 1;
    expectDone(vctasks().showTaskList());
    run(1);
    auto flow = testing_support::watch(play("5"));
    run(0.1);
    levels->end(match3::LevelResult::TYPE_SUCCESS);
    run(0.35);
    // The button fades while the bar runs.
    EXPECT_FALSE(row("5")->button->visible());
    // During the increment the rows and the close button take no touches.
    EXPECT_FALSE(row("6")->touchable());
    run(1.2);
    ASSERT_TRUE(runUntil([&] { return flow->settled(); }));
    run(3);
    EXPECT_TRUE(flow->value);
    // Only "5" was played: once it is ended there is no further unseen paragraph for playOn() to
    // take.
    EXPECT_EQ(storyPlayer->played, (std::vector<std::string>{"5"}));
    EXPECT_TRUE(logHolds("seeTask: 5"));
    EXPECT_TRUE(logHolds("showNextTasks"));
    EXPECT_TRUE(logHolds("playNewTasks: remove 5"));
    // "7" waits for "6"; only "6" is left.
    EXPECT_EQ(rows(), (std::vector<std::string>{"6"}));
    EXPECT_EQ(vctasks().vtaskList->vtasks[0]->y(), 0);
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(vctasks().vtaskDialog->close->touchable());
    // Still one preview: after the win that completes a task the flow goes to the story and
    // resolves, without asking for another level.
    EXPECT_EQ(levels->previews, 1);
}

TEST_F(VCTasksTest, AFullRewardIsCreditedAsTasksAndTheNextGiftIsShownAtZero) {
    start();
    // Six of the seven tasks are done, so the next win fills the reward, while "6" itself stays
    // open with one win of three.
    player().tasksReward->done = 6;
    expectDone(vctasks().showTaskList());
    run(1);
    // Read before the win, so the test checks the gain of 3 and does not depend on how many bombs
    // the player starts with.
    const unsigned bombs = player().boosters.getBooster("bomb")->quantity();
    auto flow = testing_support::watch(play("6"));
    run(0.1);
    levels->end(match3::LevelResult::TYPE_SUCCESS);
    run(4);
    ASSERT_TRUE(runUntil([&] { return levels->previews == 2; }));
    EXPECT_EQ(player().boosters.getBooster("bomb")->quantity(), bombs + 3);
    EXPECT_EQ(player().tasksReward->id, "1");
    EXPECT_EQ(player().tasksReward->done, 0u);
    EXPECT_TRUE(logHolds("getNextTasksReward: old 0"));
    // The next level's preview follows.
    EXPECT_EQ(levels->previews, 2);
    levels->close();
    run(0.1);
    expectDone(vctasks().showTaskList());
    run(1);
    EXPECT_EQ(vctasks().vtaskList->vreward->progress->label()->text(), "0/5");
    // The credit reached the stand-in with its reason; no level was won there, so it pays nothing.
    expectDone(app->save());
    const Json held = record(memberId());
    bool credited = false;
    // The action carries the new total, bombs + 3, and not the 3 that were added. Fields an action
    // lacks fall back to values that cannot match the names asked for, so actions of other kinds
    // are passed over.
    for (const Json& action : held["storedActions"])
        credited = credited || (action.value("_a", "") == "booster/add" && action.value("reason", "") == "tasks" &&
                                action.value("type", "") == "bomb" && action.value("quantity", 0u) == bombs + 3);
    EXPECT_TRUE(credited) << held["storedActions"].dump();
    EXPECT_EQ(held["boosters"].value("bomb", 0u), 0u);
}

TEST_F(VCTasksTest, TwoFinishedRowsSlideOutOneAfterTheOtherBeforeTheNewOnesFadeIn) {
    start();
    expectDone(vctasks().showTaskList());
    run(1);
    // The rows are held here because they leave the list's own vector as soon as their exit
    // begins, while their views are still moving.
    const auto first = vctasks().vtaskList->vtasks[0];
    const auto second = vctasks().vtaskList->vtasks[1];
    for (const char* id : {"5", "6"}) {
        // Both paragraphs are finished by hand, without a win, so that showNextTasks() finds two
        // rows to remove and one to add in a single run.
        paragraph(id)->done = paragraph(id)->tasks;
        paragraph(id)->seen = true;
    }
    auto shown = testing_support::watch(vctasks().showNextTasks());
    ASSERT_TRUE(runUntil([&] { return logHolds("playNewTasks"); }));
    // At 0.15 seconds the first row is on its way and the second has not moved; 0.3 seconds later
    // the second slides and fades as well. The exits are staggered, not simultaneous.
    run(0.15);
    EXPECT_GT(first->x(), 0);
    EXPECT_EQ(second->x(), 0);
    // The first has left the rows at once; the new row waits for both.
    EXPECT_EQ(rows(), (std::vector<std::string>{"6"}));
    run(0.3);
    EXPECT_GT(second->x(), 0);
    EXPECT_LT(second->alpha(), 1);
    run(2);
    ASSERT_TRUE(shown->settled());
    EXPECT_TRUE(shown->value);
    EXPECT_FALSE(first->parent());
    EXPECT_FALSE(second->parent());
    EXPECT_EQ(rows(), (std::vector<std::string>{"7"}));
    EXPECT_EQ(vctasks().vtaskList->vtasks[0]->y(), 0);
    EXPECT_EQ(vctasks().vtaskList->vtasks[0]->alpha(), 1);
    for (const char* line :
         {"playNewTasks: remove 5", "playNewTasks: remove 6", "playNewTasks: move up", "playNewTasks: add 7"})
        EXPECT_TRUE(logHolds(line)) << line;
    EXPECT_TRUE(vctasks().vtaskDialog->close->touchable());
}

TEST_F(VCTasksTest, TheTestingSwitchCountsAWinWithoutALevelAndAnUnpublishedLevelIsNotReady) {
    start();
    expectDone(vctasks().showTaskList());
    run(1);
    // The switch is static and so holds for the whole process. It is turned off again right after
    // the first win, since the flow goes straight on to the next one, which would otherwise be
    // counted without a level too.
    match3::CMain::TESTING_SKIP_LEVELS = true;
    auto skipped = testing_support::watch(play("6"));
    run(0.05);
    EXPECT_EQ(levels->previews, 0);
    EXPECT_EQ(paragraph("6")->done, 1u);
    // Off again: the next win needs its level.
    match3::CMain::TESTING_SKIP_LEVELS = false;
    ASSERT_TRUE(runUntil([&] { return levels->previews == 1; }));
    levels->close();
    run(0.2);
    EXPECT_TRUE(skipped->reason);

    episode->published = 0;
    auto refused = testing_support::watch(play("6"));
    run(1);
    // A dialog opened last is the last child of its layer, so this takes the topmost one; the task
    // dialog may lie below it.
    const auto& dialogs = ui().root()->layerDialogs;
    const auto alert =
        std::dynamic_pointer_cast<orvane::VMiniGameDialog>(dialogs->getChildAt(dialogs->numChildren() - 1));
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->message);
    EXPECT_EQ(alert->message->text(), app->lang.t("levels.wip.text"));
    // The flow waits for the alert to be closed. Its code "notReady" then tells this end apart
    // from a preview the player closed, and in both cases the count stays at 1.
    alert->closeByUser();
    run(1);
    ASSERT_TRUE(refused->settled());
    ASSERT_TRUE(refused->reason);
    EXPECT_EQ(codeOf(*refused->reason), "notReady");
    EXPECT_EQ(paragraph("6")->done, 1u);
}

TEST_F(VCTasksTest, SeeingATaskPlaysThatTasksParagraphNotTheFirstUnseenOne) {
    start();
    // Both complete and unseen: the first unseen one is "5", the row played is "6".
    for (const char* id : {"5", "6"})
        paragraph(id)->done = paragraph(id)->tasks;
    expectDone(vctasks().showTaskList());
    run(1);
    auto flow = testing_support::watch(play("6"));
    ASSERT_TRUE(runUntil([&] { return flow->settled(); }));
    // Only the first entry is checked, because EndingStory goes on to the next unseen paragraph
    // after the task's own. No win is needed here: a task that is already complete goes straight
    // to its story.
    ASSERT_FALSE(storyPlayer->played.empty());
    EXPECT_EQ(storyPlayer->played.front(), "6");
    EXPECT_TRUE(logHolds("seeTask: 6"));
}

} // namespace
