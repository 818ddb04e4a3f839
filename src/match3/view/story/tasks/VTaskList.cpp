/*
 * Keeps a column of task rows under a reward header and animates it towards the current task list.
 * The vtasks vector holds the rows that count for layout, and a row's index there gives its y; the
 * scroller may also hold rows that are still sliding out. setup() rebuilds the rows without
 * placing them, and reposition() places them. playNewTasks() plans removals, the move up and
 * additions on one timeline, whose steps call the single animations when their time comes. Those
 * change vtasks as they start, so later steps see the places left by earlier ones.
 */
#include "match3/view/story/tasks/VTaskList.h"

#include "match3/model/story/tasks/TaskList.h"
#include "match3/model/story/tasks/TaskStory.h"
#include "match3/model/story/tasks/TaskWIP.h"
#include "match3/view/story/tasks/VTaskStory.h"
#include "match3/view/story/tasks/VTaskWIP.h"
#include "match3/view/story/tasks/VTasksReward.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/log/Log.h"
#include "orvane/scene/containers/Scroller.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <algorithm>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.view.story.tasks.VTaskList"));
    return log;
}

// Null passes through, so a caller can hand on a missing animation unchecked.
VTaskList::Animation started(VTaskList::Animation animation) {
    if (animation)
        rt::Loop::current().juggler().add(animation);
    return animation;
}

// Two different objects with the same id count as one task. A task without an id matches itself
// alone, by address.
bool sameTask(const Task& a, const Task& b) {
    const auto ida = a.id();
    return ida ? ida == b.id() : &a == &b;
}

// For the log only: tasks without an id share one name here, so it cannot tell them apart.
std::string nameOf(const Task& task) {
    return task.id().value_or("(wip)");
}

} // namespace

VTaskList::VTaskList(CMain* cmain) : VContainer(cmain) {}

// Not done in the constructor, where a subclass's createVReward() would not be reached yet. The
// scroller marks the display as built.
void VTaskList::ensureDisplay() {
    if (vlist)
        return;
    vreward = createVReward();
    addChild(vreward);
    vlist = std::make_shared<orvane::Scroller>();
    addChild(vlist);
}

std::shared_ptr<VTasksReward> VTaskList::createVReward() {
    return std::make_shared<VTasksReward>(cmain);
}

// The row kind follows the task's runtime type, and other tasks get the plain row.
std::shared_ptr<VTask> VTaskList::createVTask(const std::shared_ptr<Task>& task) {
    if (dynamic_cast<const TaskStory*>(task.get()))
        return std::make_shared<VTaskStory>(cmain);
    if (dynamic_cast<const TaskWIP*>(task.get()))
        return std::make_shared<VTaskWIP>(cmain);
    return std::make_shared<VTask>(cmain);
}

void VTaskList::setup(const Data& data) {
    ensureDisplay();
    reward = data.reward;
    taskList = data.taskList;
    // Has to be stored before the rows are made, because addTask() passes it on to each of them.
    clickFn = data.clickFn;
    vlist->removeChildren(0, -1, true);
    vtasks.clear();
    if (taskList)
        for (const auto& task : taskList->tasks)
            addTask(task, false);
    vreward->setup(reward);
}

void VTaskList::resize(double width, double height) {
    ensureDisplay();
    VContainer::resize(width, height);
    reposition();
}

double VTaskList::rowHeight() const {
    const auto theme = Match3Theme::of(*cmain);
    return theme ? theme->taskHeight : 260;
}

// The list starts at 160 + 20 = 180, so a height of 1000 leaves it 820. Below 180 its height is
// held at 0.
void VTaskList::reposition() {
    ensureDisplay();
    const double width = std::max(0.0, w()), height = std::max(0.0, h());
    vreward->setPosition(0, 0);
    vreward->setW(width);
    vreward->setH(HEADER_HEIGHT);
    const double top = HEADER_HEIGHT + HEADER_GAP;
    vlist->setPosition(0, top);
    vlist->setW(width);
    vlist->setH(std::max(0.0, height - top));
    for (const auto& row : vtasks)
        positionVTask(*row);
    vlist->update();
}

// With rows 260 high, the third row is at 2 * (260 + 30) = 580. The result depends on vtasks
// alone, so it changes as soon as a row is added or erased.
double VTaskList::getVTaskY(const VTask& row) const {
    const auto at = std::find_if(vtasks.begin(), vtasks.end(), [&](const auto& each) { return each.get() == &row; });
    const auto index = static_cast<double>(at - vtasks.begin());
    return index * (rowHeight() + ROW_GAP);
}

void VTaskList::positionVTask(VTask& row) {
    row.resize(std::max(0.0, w()), rowHeight());
    row.setPosition(0, getVTaskY(row));
}

std::shared_ptr<VTask> VTaskList::getVTask(const Task& task) const {
    for (const auto& row : vtasks)
        if (row->task && sameTask(*row->task, task))
            return row;
    return nullptr;
}

std::shared_ptr<VTask> VTaskList::addTask(const std::shared_ptr<Task>& task, bool position) {
    ensureDisplay();
    auto row = createVTask(task);
    row->setup(VTask::Data{task, clickFn});
    // Comes before positionVTask(), which reads the row's y from its index.
    vtasks.push_back(row);
    vlist->addChild(row);
    if (position)
        positionVTask(*row);
    return row;
}

void VTaskList::removeTask(const Task& task) {
    const auto row = getVTask(task);
    if (!row)
        return;
    std::erase(vtasks, row);
    vlist->removeChild(row.get(), true);
}

// addTask() puts the row at its final place, which is read as the target before the row is moved
// down. A third row with target 580 starts at 680.
VTaskList::Animation VTaskList::playAddTask(const std::shared_ptr<Task>& task) {
    auto row = addTask(task, true);
    const double y = row->y();
    row->setY(y + ADD_DROP);
    row->setAlpha(0);
    rt::TweenVars to{{"y", y}, {"alpha", 1}};
    to.ease(rt::ease::easeOutCubic);
    return started(rt::Tween::to(row, ADD_TIME, to));
}

VTaskList::Animation VTaskList::playRemoveTask(const std::shared_ptr<Task>& task) {
    const auto row = getVTask(*task);
    if (!row)
        return nullptr;
    // Erased before the slide, so a move up that starts meanwhile no longer counts this row. The
    // scroller still draws it until the callback below removes it.
    std::erase(vtasks, row);
    rt::TweenVars to{{"x", row->x() + REMOVE_SLIDE}, {"alpha", 0}};
    to.ease(rt::ease::easeInCubic);
    auto tween = rt::Tween::to(row, REMOVE_TIME, to);
    // If the scroller or the row is gone by the end, there is nothing left to remove.
    tween->onComplete = [list = std::weak_ptr<orvane::Scroller>(vlist), gone = std::weak_ptr<VTask>(row)] {
        const auto scroller = list.lock();
        const auto shown = gone.lock();
        if (scroller && shown)
            scroller->removeChild(shown.get(), true);
    };
    return started(tween);
}

// The cast gives null both for a missing row and for a row of another kind.
VTaskList::Animation VTaskList::playUpdateTask(const std::shared_ptr<Task>& task) {
    const auto row = std::dynamic_pointer_cast<VTaskStory>(getVTask(*task));
    return row ? row->playUpdate() : nullptr;
}

VTaskList::Animation VTaskList::playMoveUpTasks() {
    auto timeline = std::make_shared<rt::Timeline>();
    vlist->stopScroll();
    auto scroll = vlist->scrollTo(0, 0, MOVE_TIME, rt::ease::easeInOutCubic);
    if (scroll) {
        // The scroll is taken out of the juggler because the timeline drives it from here on, and
        // it should not be advanced by both.
        rt::Loop::current().juggler().remove(scroll.get());
        timeline->insert(scroll, 0);
    }
    // The targets come from the present indexes, which closes the gaps of erased rows.
    for (const auto& row : vtasks) {
        rt::TweenVars to{{"y", getVTaskY(*row)}};
        to.ease(rt::ease::easeInOutCubic);
        timeline->insert(rt::Tween::to(row, MOVE_TIME, to), 0);
    }
    return started(timeline);
}

// The variable at is the start time of the next step. Two complete rows and one new task give
// removals at 0 and 0.3, the move up at 0.6, the addition at 0.9 and the end at 1.4.
VTaskList::Animation VTaskList::playNewTasks() {
    log().info("playNewTasks");
    auto timeline = std::make_shared<rt::Timeline>();
    std::weak_ptr<VTaskList> weak = std::static_pointer_cast<VTaskList>(shared_from_this());
    double at = 0;
    // Collected up front, since the removals erase from vtasks while the timeline runs.
    std::vector<std::shared_ptr<Task>> leaving;
    for (const auto& row : vtasks)
        if (row->task && row->task->complete())
            leaving.push_back(row->task);
    for (const auto& task : leaving) {
        log().info("playNewTasks: remove", nameOf(*task));
        // The weak pointer lets the list go away before the step runs, which then does nothing.
        // The task is held by the step itself.
        timeline->call(
            [weak, task] {
                if (auto list = weak.lock())
                    list->playRemoveTask(task);
            },
            at);
        at += REMOVE_TIME;
    }
    if (!leaving.empty()) {
        log().info("playNewTasks: move up");
        timeline->call(
            [weak] {
                if (auto list = weak.lock())
                    list->playMoveUpTasks();
            },
            at);
        // The additions wait for the move up, so new rows come in below rows that have settled.
        at += MOVE_TIME;
    }
    if (taskList) {
        std::vector<std::shared_ptr<Task>> arriving;
        for (const auto& task : taskList->tasks) {
            // The complete rows are still in vtasks at this point. They do not count as shown
            // because they are about to leave, so a listed task whose row is complete gets a new
            // row.
            const bool shown = std::any_of(vtasks.begin(), vtasks.end(), [&](const auto& row) {
                return row->task && sameTask(*row->task, *task) && !row->task->complete();
            });
            if (!shown)
                arriving.push_back(task);
        }
        for (const auto& task : arriving) {
            log().info("playNewTasks: add", nameOf(*task));
            timeline->call(
                [weak, task] {
                    if (auto list = weak.lock())
                        list->playAddTask(task);
                },
                at);
            at += ADD_TIME;
        }
    }
    // Each step starts its own animation; the whole lasts until the last one has ended.
    timeline->insert(std::make_shared<rt::Tween>(nullptr, at), 0);
    return started(timeline);
}

// Reaches the rows now in vtasks. Rows sliding out are left as they are, and rows added later do
// not take over the setting.
void VTaskList::setTasksTouchable(bool touchable) {
    for (const auto& row : vtasks)
        row->setTouchable(touchable);
}

} // namespace match3
