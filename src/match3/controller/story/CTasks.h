// The tasks controller: keeps the player's task list in step with the open story paragraphs,
// counts a level win for a task's paragraph and the task reward, and draws the reward that
// follows a paid one. It shows nothing; the task dialog shows the list and pays rewards out.
#pragma once

#include "match3/controller/app/CController.h"
#include "match3/controller/app/seams/ICTasks.h"
#include "orvane/promise/Promise.h"

#include <memory>

namespace match3 {

class CStory;
class Task;
class TaskList;
class TasksReward;

class CTasks : public CController, public ICTasks {
public:
    // How long the new reward's promise waits.
    static constexpr double NEXT_REWARD_DELAY = 500;

    explicit CTasks(CMain* cmain);

    // The player's tasks, the very list the task dialog shows.
    std::shared_ptr<TaskList> taskList;

    // The default gift as the reward when none was restored, then a new list, filled.
    void initTasks() override;
    // What became reachable unlocked; complete story tasks out (every one in the editor); a task
    // for each open unseen mission (any paragraph in the editor) not listed yet, in the open
    // list's order; the placeholder exactly when no story task is left.
    virtual void updateTaskList();
    std::string refreshFirstTaskId() override;
    // One win for the task's paragraph and, outside the editor, for the reward: INC_PROGRESS, or
    // INC_REWARD once the reward is full; INC_NOTHING in the editor, without a reward, or for a
    // task without a paragraph. The caller writes the progress record.
    virtual unsigned incrementTask(const Task& task);
    // The player's reward replaced at once by the gift after it (the default one without a reward
    // or for an id outside the tables); resolves with it 500 ms later.
    virtual orvane::Promise<std::shared_ptr<TasksReward>> getNextTasksReward();

protected:
    CStory* story() const;
};

} // namespace match3
