/*
 * Checks how wins move the story on: the task list built from the player's open paragraphs, the
 * counting of a win, and the reward that fills up beside it and is then replaced by the next gift.
 * The tests change the player's paragraphs and reward directly and call the task controller to
 * catch up, since the list is rebuilt by updateTaskList and does not follow the model by itself.
 * The chapter must be loaded before initTasks, and a restored reward must be in place before it
 * too.
 */
#include "match3/controller/story/CTasks.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/story/CStory.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/tasks/TaskList.h"
#include "match3/model/story/tasks/TaskStory.h"
#include "match3/model/story/tasks/TaskWIP.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "storyplay/support/StoryAppTest.h"

#include <gtest/gtest.h>

namespace {

using match3::TasksReward;
using orvane::Value;

class CTasksTest : public story_testing::StoryAppTest {
protected:
    // initTasks works from the player's current chapter, so the chapter load has to finish first.
    // It also gives a player without a reward the first gift, so a test of a restored reward
    // cannot use this helper.
    void start() {
        makeApp();
        loadStart();
        expectDone(story().loadCurrentChapter());
        tasks().initTasks();
    }
    // The cast is to a reference, so an app built with another kind of task controller would throw
    // std::bad_cast here instead of handing out null.
    match3::CTasks& tasks() { return dynamic_cast<match3::CTasks&>(*app->ctasks); }
    // Looks in the player's chapter, not in the list of open paragraphs, so paragraphs that are
    // still locked can be prepared too. An unknown id records a failure and gives null.
    std::shared_ptr<match3::StoryParagraph> paragraph(const std::string& id) {
        for (const auto& each : player().chapter->paragraphs)
            if (each->id == id)
                return each;
        ADD_FAILURE() << "no paragraph " << id;
        return nullptr;
    }
    // The list as ids, "wip" for the placeholder.
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        // A "?" in the result means a task that has no id and is not the placeholder either; no
        // expected list contains one.
        for (const auto& task : tasks().taskList->tasks)
            out.push_back(task->id().value_or(dynamic_cast<match3::TaskWIP*>(task.get()) ? "wip" : "?"));
        return out;
    }
    // Sets the counter as well as the mark, so the paragraph is complete and seen, as after real
    // play. The task list shows the change after the next updateTaskList.
    void seen(const std::string& id) {
        auto p = paragraph(id);
        p->done = p->tasks;
        p->seen = true;
    }
    // Gives type and quantity of each pack in reward order, for example "bomb 3 killOne 2", and an
    // empty string for a reward without packs.
    std::string packs(const TasksReward& reward) {
        std::string out;
        for (const auto& pack : reward.boosters)
            out += (out.empty() ? "" : " ") + pack->booster->type + " " + std::to_string(pack->quantity);
        return out;
    }
    // Replaces the reward with what the record yields. A record that is null or no object leaves
    // the player without a reward, which some cases use deliberately.
    void give(const Value& record) { player().tasksReward = TasksReward::fromJSON(player().boosters, record); }
};

TEST_F(CTasksTest, ANewPlayerGetsGiftZeroAndTheListFollowsTheOpenParagraphs) {
    start();
    const auto& reward = player().tasksReward;
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->id, "0");
    EXPECT_EQ(reward->done, 0u);
    EXPECT_EQ(reward->tasks, 7u);
    EXPECT_EQ(packs(*reward), "bomb 3");
    // The head has no wins to count: only the placeholder.
    EXPECT_EQ(listed(), (std::vector<std::string>{"wip"}));

    // The steps build on each other: each change acts on the state the one before it left, so
    // their order matters and none can be run alone.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // With 5 and 6 open, completing 5 moves it behind 6. Marking it seen takes it out, yet 7 does
    // not appear, because it follows both. It opens once 6 is seen as well.
    const std::vector<Step> steps = {
        {"the head seen unlocks two missions in the open list's order", [&] { seen("1"); }, {"5", "6"}},
        {"a complete unseen paragraph goes to the end", [&] { paragraph("5")->done = 2; }, {"6", "5"}},
        {"a seen one leaves; its successor waits for the other", [&] { paragraph("5")->seen = true; }, {"6"}},
        {"the last one seen opens the next", [&] { seen("6"); }, {"7"}},
        {"the editor lists every open unseen paragraph",
         [&] {
             match3::CMain::IS_EDITOR = true;
             paragraph("7")->tasks = 0;
         },
         {"7"}},
        {"outside the editor a paragraph without wins gives the placeholder",
         [&] { match3::CMain::IS_EDITOR = false; },
         {"wip"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        tasks().updateTaskList();
        EXPECT_EQ(listed(), step.expected);
        // The placeholder stands in the list exactly when there is no story task, so the two are
        // never mixed and the list is not left empty.
        EXPECT_EQ(tasks().taskList->hasWIP(), !tasks().taskList->hasStory());
    }
    EXPECT_TRUE(logHolds("updateTaskList: new 7"));
}

TEST_F(CTasksTest, AWinCountsForTheParagraphAndTheReward) {
    start();
    seen("1");
    tasks().updateTaskList();
    // The list holds 5 and 6 at this point, so this is the task of paragraph 5. All the cases
    // below count on it.
    const auto task = tasks().taskList->tasks.front();
    struct Case {
        const char* what;
        Value reward;
        bool editor;
        unsigned result;
        unsigned rewardDone;
    };
    // With 14 done, the win makes 15 and fills the reward; with 3 done it makes 4 and reports mere
    // progress. In the editor the reward stays at 3. The last case has no reward, so its
    // rewardDone is not compared.
    const std::vector<Case> cases = {
        {"the last task fills the reward", {{"id", "r0"}, {"done", 14}}, false, TasksReward::INC_REWARD, 15},
        {"an early one counts", {{"id", "r0"}, {"done", 3}}, false, TasksReward::INC_PROGRESS, 4},
        {"the editor counts only the paragraph", {{"id", "r0"}, {"done", 3}}, true, TasksReward::INC_NOTHING, 3},
        {"without a reward only the paragraph counts", nullptr, false, TasksReward::INC_NOTHING, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        give(c.reward);
        match3::CMain::IS_EDITOR = c.editor;
        // The counter keeps growing from case to case, so each one is compared with its value just
        // before the win and not with a fixed number.
        const unsigned before = task->done();
        EXPECT_EQ(tasks().incrementTask(*task), c.result);
        EXPECT_EQ(task->done(), before + 1);
        if (player().tasksReward) {
            EXPECT_EQ(player().tasksReward->done, c.rewardDone);
        }
    }
    match3::CMain::IS_EDITOR = false;
    // A task without a paragraph counts nothing.
    EXPECT_EQ(tasks().incrementTask(match3::TaskWIP()), TasksReward::INC_NOTHING);
    EXPECT_TRUE(logHolds("incrementTask: the task has no paragraph"));

    // Without a reward the next draw is the default gift.
    ASSERT_FALSE(player().tasksReward);
    // The player's new reward is in place as soon as the call returns, without the loop being run;
    // the returned result merely tells when the wait is over.
    auto next = tasks().getNextTasksReward();
    EXPECT_TRUE(logHolds("getNextTasksReward: no reward, defaulting to rotation"));
    ASSERT_TRUE(player().tasksReward);
    EXPECT_EQ(player().tasksReward->id, "0");
}

TEST_F(CTasksTest, TheNextRewardFollowsTheGiftTablesAndArrivesAfterHalfASecond) {
    start();
    // A new player's chain runs through the ordered gifts and starts again.
    std::vector<std::string> chain{player().tasksReward->id};
    // Six draws are one full round: from gift 0 through 1 to 5 and back to 0, which shows that the
    // ordered gifts wrap around.
    for (int i = 0; i < 6; ++i) {
        auto next = tasks().getNextTasksReward();
        const auto now = player().tasksReward;
        ASSERT_TRUE(now);
        EXPECT_EQ(now->done, 0u);
        // The clock stops 1 ms short of the half second and then passes it by 1 ms, 499 + 2 = 501,
        // so both sides of the limit are checked.
        loop.advance(499);
        EXPECT_FALSE(next.completed()) << "resolved before 500 ms";
        loop.advance(2);
        ASSERT_TRUE(next.resolved());
        // An entry reads id:tasks:packs, so "1:5:killOne 3" is gift 1 with 5 tasks and three
        // killOne. The starting gift was entered by its id alone.
        chain.push_back(now->id + ":" + std::to_string(now->tasks) + ":" + packs(*now));
    }
    EXPECT_EQ(chain, (std::vector<std::string>{"0", "1:5:killOne 3", "2:5:duo 3", "3:5:killHorizontal 3", "4:5:flies 3",
                                               "5:5:killVertical 3", "0:7:bomb 3"}));

    struct Case {
        Value restored;
        std::string next;
        std::string packs;
        bool warned;
    };
    // Ids starting with "r" form a second round, where r2 leads back to r0. The number 5 is
    // accepted like the ordered gift of that id and leads to 0 silently. "x" and a bare "r" also
    // end at gift 0, but with a warning.
    const std::vector<Case> cases = {
        {{{"id", "r2"}}, "r0", "bomb 3 killOne 2", false},
        {{{"id", "r1"}, {"done", 3}}, "r2", "flies 3 killVertical 1", false},
        {{{"id", 5}}, "0", "bomb 3", false},
        {{{"id", "x"}}, "0", "bomb 3", true},
        {{{"id", "r"}}, "0", "bomb 3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restored.dump());
        give(c.restored);
        ASSERT_TRUE(player().tasksReward);
        // The log goes on growing across the cases, so a warning is recognised by the rise of the
        // count.
        const std::size_t warned = logCount("getNextTasksReward: unknown reward");
        tasks().getNextTasksReward();
        EXPECT_EQ(player().tasksReward->id, c.next);
        EXPECT_EQ(packs(*player().tasksReward), c.packs);
        EXPECT_EQ(logCount("getNextTasksReward: unknown reward") > warned, c.warned);
    }
}

TEST_F(CTasksTest, ARestoredRewardKeepsItsOwnRecordAndABrokenOneGivesGiftZero) {
    // The steps of start() are written out here because the restored reward has to be set between
    // the chapter load and initTasks.
    makeApp();
    loadStart();
    expectDone(story().loadCurrentChapter());
    // Restored from the member data: no tasks and no packs in the record.
    give(Value{{"id", "r1"}, {"done", 3}});
    tasks().initTasks();
    EXPECT_EQ(player().tasksReward->id, "r1");
    // The record names no number of tasks, yet the reward has 15. Its packs stay empty, so
    // initTasks does not fill in a reward that already exists.
    EXPECT_EQ(player().tasksReward->tasks, 15u);
    EXPECT_EQ(packs(*player().tasksReward), "");
    // A record that is no object counts as no reward.
    give(Value("r1"));
    tasks().initTasks();
    ASSERT_TRUE(player().tasksReward);
    EXPECT_EQ(player().tasksReward->id, "0");
}

} // namespace
