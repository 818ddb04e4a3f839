// The task dialog's content: the reward header above a scrolling list of task rows, one per task
// of the list, with the animations that add, remove and move rows. Rows change only through
// setup and these animations; every animation it gives back has been started.
#pragma once

#include "match3/view/story/tasks/VTask.h"
#include "match3/view/ui/VContainer.h"

#include <memory>
#include <vector>

namespace orvane {
class Scroller;
}
namespace rt {
class Animatable;
}

namespace match3 {

class Task;
class TaskList;
class TasksReward;
class VTasksReward;

class VTaskList : public VContainer {
public:
    using Animation = std::shared_ptr<rt::Animatable>;
    struct Data {
        std::shared_ptr<TasksReward> reward;
        std::shared_ptr<TaskList> taskList;
        VTask::ClickFn clickFn;
    };

    static constexpr double HEADER_HEIGHT = 160;
    static constexpr double HEADER_GAP = 20;
    static constexpr double ROW_GAP = 30;
    static constexpr double ADD_TIME = 0.5;
    static constexpr double ADD_DROP = 100;
    static constexpr double REMOVE_TIME = 0.3;
    static constexpr double REMOVE_SLIDE = 200;
    static constexpr double MOVE_TIME = 0.3;

    explicit VTaskList(CMain* cmain);

    std::shared_ptr<TasksReward> reward;
    std::shared_ptr<TaskList> taskList;
    VTask::ClickFn clickFn;
    std::shared_ptr<VTasksReward> vreward;
    std::vector<std::shared_ptr<VTask>> vtasks;
    std::shared_ptr<orvane::Scroller> vlist;

    // The scroller and rows emptied, one row per task (placed at the next layout), the header set
    // up with the reward.
    virtual void setup(const Data& data);
    using VContainer::setup;
    void resize(double width, double height) override;
    virtual void reposition();

    // A new row at the end rises 100 px into place while fading in (0.5 s).
    Animation playAddTask(const std::shared_ptr<Task>& task);
    // The row leaves the list at once, then slides 200 px right while fading out (0.3 s), and is
    // removed from the scroller at the end. None when no row shows the task.
    Animation playRemoveTask(const std::shared_ptr<Task>& task);
    // The story row's own update; none for other rows.
    Animation playUpdateTask(const std::shared_ptr<Task>& task);
    // In sequence: every complete row out, one after another; the move-up if any left; a row in
    // for every task without one, in list order.
    Animation playNewTasks();
    void setTasksTouchable(bool touchable);

    // The row whose task has the same id (the same task for tasks without one).
    std::shared_ptr<VTask> getVTask(const Task& task) const;

protected:
    virtual std::shared_ptr<VTasksReward> createVReward();
    virtual std::shared_ptr<VTask> createVTask(const std::shared_ptr<Task>& task);
    std::shared_ptr<VTask> addTask(const std::shared_ptr<Task>& task, bool position = true);
    void removeTask(const Task& task);
    void positionVTask(VTask& row);
    double getVTaskY(const VTask& row) const;
    double rowHeight() const;
    Animation playMoveUpTasks();

private:
    // Builds the header and the scroller once.
    void ensureDisplay();
};

} // namespace match3
