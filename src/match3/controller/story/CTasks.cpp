/*
 * Derives the task list from the player's open paragraphs and counts finished tasks towards a
 * reward. updateTaskList brings the list in line with the story and may be called again at any
 * time after the progress is restored; initTasks starts it from an empty list. incrementTask
 * raises the paragraph's count and the reward's, and getNextTasksReward puts the following gift in
 * place of the current reward.
 */
#include "match3/controller/story/CTasks.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/story/CStory.h"
#include "match3/model/player/DataBoosters.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/tasks/TaskList.h"
#include "match3/model/story/tasks/TaskStory.h"
#include "match3/model/story/tasks/TaskWIP.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "orvane/log/Log.h"

#include <algorithm>
#include <string_view>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.story.CTasks"));
    return log;
}

// Empty text is refused, so a bare "r" is no gift id, while "r12" and "12" are.
bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Rotation ids are "r" and digits, ordered ones digits only.
bool isGiftId(std::string_view id) {
    if (!id.empty() && id.front() == 'r')
        return allDigits(id.substr(1));
    return allDigits(id);
}

} // namespace

CTasks::CTasks(CMain* cmain) : CController(cmain), taskList(std::make_shared<TaskList>()) {}

// Null when the app's story controller is no CStory; updateTaskList then unlocks nothing.
CStory* CTasks::story() const {
    return dynamic_cast<CStory*>(cmain->cstory.get());
}

void CTasks::initTasks() {
    Player& owner = player();
    // A reward already on the player is kept with its count; the default gift fills in only where
    // there is none.
    if (!owner.tasksReward)
        owner.tasksReward = TasksReward::fromJSON(owner.boosters, DataBoosters::getDefaultTaskGift().toJSON());
    taskList = std::make_shared<TaskList>();
    updateTaskList();
}

std::string CTasks::refreshFirstTaskId() {
    updateTaskList();
    if (!taskList || taskList->tasks.empty() || !taskList->tasks.front())
        return {};
    return taskList->tasks.front()->id().value_or(std::string());
}

void CTasks::updateTaskList() {
    log().info("updateTaskList");
    // Unlocking comes first because it changes the open paragraphs that the loop below turns into
    // tasks.
    if (CStory* controller = story())
        controller->unlockNewParagraphs();
    auto& tasks = taskList->tasks;
    // The editor drops every story task and has them built anew; elsewhere only completed ones go
    // and the others keep their objects.
    std::erase_if(tasks, [](const std::shared_ptr<Task>& task) {
        const auto* story = dynamic_cast<const TaskStory*>(task.get());
        return story && (CMain::IS_EDITOR || story->complete());
    });
    for (const auto& paragraph : player().paragraphs) {
        if (!paragraph || paragraph->seen || !(paragraph->mission() || CMain::IS_EDITOR))
            continue;
        // Keeps repeated updates from adding a second task for the same paragraph.
        if (taskList->hasTask(paragraph->id))
            continue;
        log().info("updateTaskList: new", paragraph->id);
        tasks.push_back(std::make_shared<TaskStory>(paragraph));
    }
    // The TaskWIP entry stands in an otherwise storyless list: it is added once when there is no
    // story task, and removed as soon as there is one.
    const bool story = taskList->hasStory();
    if (!story && !taskList->hasWIP())
        tasks.push_back(std::make_shared<TaskWIP>());
    else if (story)
        std::erase_if(tasks,
                      [](const std::shared_ptr<Task>& task) { return dynamic_cast<const TaskWIP*>(task.get()); });
}

unsigned CTasks::incrementTask(const Task& task) {
    const auto* story = dynamic_cast<const TaskStory*>(&task);
    if (!story) {
        log().warn("incrementTask: the task has no paragraph");
        return TasksReward::INC_NOTHING;
    }
    // The paragraph counts in the editor too; the reward does not.
    ++story->paragraph->done;
    const auto& reward = player().tasksReward;
    if (CMain::IS_EDITOR || !reward)
        return TasksReward::INC_NOTHING;
    // Raised before complete() is asked, so the very task that fills the reward returns
    // INC_REWARD.
    ++reward->done;
    return reward->complete() ? TasksReward::INC_REWARD : TasksReward::INC_PROGRESS;
}

orvane::Promise<std::shared_ptr<TasksReward>> CTasks::getNextTasksReward() {
    Player& owner = player();
    const DataBoosters::Gift* gift = &DataBoosters::getDefaultTaskGift();
    if (owner.tasksReward) {
        // A reference into the current reward, so it must not be used after tasksReward is
        // replaced below.
        const std::string& id = owner.tasksReward->id;
        log().info("getNextTasksReward: old", id);
        if (isGiftId(id))
            gift = &DataBoosters::getNextTaskGift(id);
        else
            log().warn("getNextTasksReward: unknown reward", id);
    } else {
        log().warn("getNextTasksReward: no reward, defaulting to rotation");
    }
    const orvane::Value record = gift->toJSON();
    log().info("getNextTasksReward: new", record);
    owner.tasksReward = TasksReward::fromJSON(owner.boosters, record);
    // The player holds the new reward at once and just the answer is delayed, so a caller that
    // still needs the old one must keep its own pointer before calling.
    return orvane::Promise<std::shared_ptr<TasksReward>>::delay(owner.tasksReward, NEXT_REWARD_DELAY);
}

} // namespace match3
