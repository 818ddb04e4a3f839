/*
 * Carries a task from a tap on its row through its level, the counted win and the story, and back
 * to the list. A tap reaches playTask, which picks doTask for an unfinished task and seeTask for a
 * complete one. doTask hands a won level to incrementTask, which shows the gain and picks again,
 * so the two call each other until the task is complete or a level isn't won. These steps share
 * one dialog and its list. Continuations hold a weak life token beside `this` and test it first,
 * since a level, a save or an animation can outlast the object.
 */
#include "match3/viewcontroller/story/VCTasks.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCLevels.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/controller/player/CPlayerBoosters.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTasks.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelNext.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/tasks/TaskList.h"
#include "match3/model/story/tasks/TaskStory.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "match3/view/story/tasks/VTaskList.h"
#include "match3/view/story/tasks/VTasksReward.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/view/ui/VUI.h"
#include "orvane/Err.h"
#include "orvane/localization/Lang.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/promise/Reason.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"

#include <stdexcept>

namespace match3 {

namespace {

using orvane::Promise;
using orvane::Reason;

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.viewcontroller.story.VCTasks"));
    return log;
}

// Drops the tween's bool, so its end can be joined with other void promises in Promise::all.
Promise<void> whenOver(const std::shared_ptr<rt::Animatable>& animation) {
    return Promise<bool>::delayTween(animation).then([](bool) {});
}

} // namespace

// The cast runs anew at each call, so nothing is cached that a replaced controller would leave
// stale. A missing controller throws just as one of another kind does, since dynamic_cast of null
// gives null.
CTasks& VCTasks::ctasks() const {
    auto* tasks = dynamic_cast<CTasks*>(cmain->ctasks.get());
    if (!tasks)
        throw std::logic_error("VCTasks: the app has no tasks controller");
    return *tasks;
}

CStory& VCTasks::cstory() const {
    auto* story = dynamic_cast<CStory*>(cmain->cstory.get());
    if (!story)
        throw std::logic_error("VCTasks: the app has no story controller");
    return *story;
}

orvane::MiniGameUI& VCTasks::host() const {
    auto* ui = dynamic_cast<orvane::MiniGameUI*>(cmain->ui.get());
    if (!ui)
        throw std::logic_error("VCTasks: the app's UI shows no dialogs");
    return *ui;
}

std::shared_ptr<VTaskList> VCTasks::createVTaskList() {
    return std::make_shared<VTaskList>(cmain);
}

Promise<void> VCTasks::showTaskList() {
    VTaskList::Data data;
    data.reward = player().tasksReward;
    data.taskList = ctasks().taskList;
    std::weak_ptr<void> life = lifeToken();
    // The dialog can be held elsewhere through taskDialog() after this object is gone; a late tap
    // then resolves without touching `this`.
    data.clickFn = [this, life](const std::shared_ptr<Task>& task) {
        if (life.expired())
            return Promise<void>::resolvedWith();
        return onTask(task);
    };
    if (!vtaskDialog) {
        ctasks().updateTaskList();
        // Read a second time, because updateTaskList has run since `data` was first filled.
        data.taskList = ctasks().taskList;
        vtaskList = createVTaskList();
        vtaskList->setup(data);
        const auto theme = Match3Theme::of(*cmain);
        if (!theme)
            throw std::logic_error("showTaskList: no match-3 theme");
        vtaskDialog = theme->createDialog<orvane::VMiniGameDialog>();
        vtaskDialog->isModal = true;
        vtaskDialog->classNames.push_back(CLASS_NAME);
        if (vtaskDialog->title)
            vtaskDialog->title->setText(lang().t("tasks.title"));
        vtaskDialog->addView(vtaskList);
        theme->dialogAutoSize(*vtaskDialog);
    } else if (CMain::IS_EDITOR) {
        vtaskList->setup(data);
        vtaskList->reposition();
    } else {
        // The rows stay as they were: playIncrementTask moves a row through playUpdateTask, and
        // showNextTasks brings the new ones in through playNewTasks.
        vtaskList->reward = data.reward;
        vtaskList->vreward->setup(data.reward);
    }
    return host().showDialog(vtaskDialog, false).then([](const std::shared_ptr<orvane::VMiniGameDialog>&) {});
}

Promise<void> VCTasks::hideTaskList() {
    if (!vtaskDialog)
        return Promise<void>::resolvedWith();
    return host().hideDialog(vtaskDialog, false).then([](const std::shared_ptr<orvane::VMiniGameDialog>&) {});
}

Promise<void> VCTasks::onTask(const std::shared_ptr<Task>& task) {
    // A task of another kind, or a null one, fails the cast and resolves with nothing done.
    if (std::dynamic_pointer_cast<TaskStory>(task))
        return onTaskStory(task);
    return Promise<void>::resolvedWith();
}

Promise<void> VCTasks::onTaskStory(const std::shared_ptr<Task>& task) {
    return playTask(task);
}

Promise<void> VCTasks::playTask(const std::shared_ptr<Task>& task) {
    return task->complete() ? seeTask(task) : doTask(task);
}

Promise<void> VCTasks::doTask(const std::shared_ptr<Task>& task) {
    // With the switch on no level is shown, and the calls go round through incrementTask: a task
    // three wins short passes here three times if each call counts one win.
    if (CMain::TESTING_SKIP_LEVELS)
        return incrementTask(task);
    // A missing level controller and a task without a level give the same NOT_READY rejection, so
    // the caller can't tell them apart by its code.
    IVCLevels* levels = cmain->vclevels.get();
    if (!levels)
        return Promise<void>::rejectedWith(Reason(orvane::Err::NOT_READY));
    const auto level = cstory().getTaskLevel(task.get());
    if (!level)
        return Promise<void>::rejectedWith(Reason(orvane::Err::NOT_READY));
    std::weak_ptr<void> life = lifeToken();
    return levels->showLevel(level).then([this, life, task](const std::shared_ptr<LevelNext>& next) {
        // A lost level or a null `next` ends the chain as resolved, not as an error. A rejection
        // from showLevel goes on to the caller, as no handler is given for it here.
        if (life.expired() || !next || !next->result || !next->result->isSuccess())
            return Promise<void>::resolvedWith();
        return incrementTask(task);
    });
}

// Completeness is read after playIncrementTask has settled, because the count goes up inside it.
// If that rejects, neither the story nor the next level follows.
Promise<void> VCTasks::incrementTask(const std::shared_ptr<Task>& task) {
    std::weak_ptr<void> life = lifeToken();
    return playIncrementTask(task).then([this, life, task] {
        if (life.expired())
            return Promise<void>::resolvedWith();
        return task->complete() ? seeTask(task) : doTask(task);
    });
}

std::shared_ptr<rt::DisplayObject> VCTasks::firstTaskView() {
    if (!vtaskList || vtaskList->vtasks.empty())
        return nullptr;
    return vtaskList->vtasks.front();
}

std::shared_ptr<rt::DisplayObject> VCTasks::firstTaskButton() {
    if (!vtaskList || vtaskList->vtasks.empty() || !vtaskList->vtasks.front())
        return nullptr;
    return vtaskList->vtasks.front()->button;
}

// Calls aren't counted, the last one wins: an enable inside another step's disabled stretch ends
// that stretch.
void VCTasks::setTaskListEnabled(bool enabled) {
    if (vtaskDialog) {
        if (vtaskDialog->settings)
            vtaskDialog->settings->isCloseableOutside = enabled;
        if (vtaskDialog->close)
            vtaskDialog->close->setTouchable(enabled);
    }
    if (vtaskList)
        vtaskList->setTasksTouchable(enabled);
}

Promise<void> VCTasks::playIncrementTask(const std::shared_ptr<Task>& task) {
    std::weak_ptr<void> life = lifeToken();
    // Showing comes first because it also builds vtaskList, which the steps in the continuation
    // rely on.
    auto shown = showTaskList().then([this, life, task] {
        if (life.expired())
            return Promise<void>::resolvedWith();
        // Locked before the count changes, so a second tap can't start another flow during the
        // animations; `finish` unlocks on either outcome.
        setTaskListEnabled(false);
        const unsigned result = ctasks().incrementTask(*task);
        // Count and progress data are brought up to date before the animations, so they are in
        // place when `finish` saves even if an animation rejects.
        cstory().updatePlayerProgressData();
        std::vector<Promise<void>> parts;
        parts.push_back(whenOver(vtaskList->playUpdateTask(task)));
        if (result > TasksReward::INC_NOTHING)
            parts.push_back(whenOver(vtaskList->vreward->playUpdate()));
        // A result above INC_NOTHING has the header move along with the row; INC_REWARD holds the
        // payout back until both animations are over.
        auto both = Promise<void>::all(std::move(parts));
        if (result == TasksReward::INC_REWARD)
            return both.then(
                [this, life] { return life.expired() ? Promise<void>::resolvedWith() : playCreditReward(); });
        return both;
    });
    auto finish = [this, life] {
        if (life.expired())
            return Promise<void>::resolvedWith();
        // A failed save is logged and goes no further, so it can't turn a counted win into a
        // rejection.
        return cmain->save()
            .then([](const orvane::Value&) {},
                  [](const Reason& reason) { log().warn("playIncrementTask: save failed", reason.toString()); })
            .always([this, life] {
                if (!life.expired())
                    setTaskListEnabled(true);
            });
    };
    // On failure `finish` still runs, then the first reason is thrown again, so the caller learns
    // why the showing failed.
    return shown.then([finish] { return finish(); },
                      [finish](const Reason& reason) { return finish().then([reason]() -> void { throw reason; }); });
}

Promise<void> VCTasks::playCreditReward() {
    // Held in a local pointer, because getNextTasksReward may put another reward in the player's
    // place while this one is still being shown.
    const auto reward = player().tasksReward;
    if (!reward || !reward->complete())
        return Promise<void>::resolvedWith();
    // Credited before the gift opens, so the player has the packs even if the animation doesn't
    // end.
    if (auto* boosters = dynamic_cast<CPlayerBoosters*>(&cmain->cboosters()))
        for (const auto& pack : reward->boosters)
            if (pack)
                boosters->creditBoosterPack(*pack, REASON);
    // Started here and joined at the end, so the next reward is fetched while the gift is shown.
    auto next = ctasks().getNextTasksReward().then([](const std::shared_ptr<TasksReward>&) {});
    std::weak_ptr<void> life = lifeToken();
    Promise<void> shown;
    if (VTasksReward::paysPacks(*reward) && vtaskList) {
        // Header and packs are captured by value: dispose drops vtaskList, and the credit
        // animation still needs both.
        const auto header = vtaskList->vreward;
        auto packs = reward->boosters;
        shown = whenOver(header->playOpen()).then([this, life, header, packs] {
            const auto credit = header->playCredit(packs);
            // The hiding runs beside the credit animation and isn't waited for.
            if (!life.expired())
                hideTaskList().done();
            return whenOver(credit);
        });
    } else {
        shown = hideTaskList();
    }
    return Promise<void>::all(std::vector<Promise<void>>{next, shown});
}

// The closing step takes either outcome, so the list comes back even when the story rejects, as
// the player does with "cancelled" at the end of the last chapter.
Promise<void> VCTasks::seeTask(const std::shared_ptr<Task>& task) {
    log().info("seeTask:", task->id().value_or(""));
    const auto story = std::dynamic_pointer_cast<TaskStory>(task);
    std::weak_ptr<void> life = lifeToken();
    return hideTaskList()
        .always([this, life] {
            if (life.expired())
                return;
            if (auto* vui = dynamic_cast<VUI*>(cmain->vcmain().vui()))
                vui->hide();
        })
        .then([this, life, story] {
            // A task that isn't a TaskStory has no paragraph, so the flow passes straight on to
            // the next tasks.
            if (life.expired() || !story)
                return Promise<void>::resolvedWith();
            return playParagraph(story->paragraph);
        })
        .after([this, life](auto&&...) {
            if (life.expired())
                return Promise<void>::resolvedWith();
            return showNextTasks();
        });
}

Promise<void> VCTasks::playParagraph(const std::shared_ptr<StoryParagraph>& paragraph) {
    if (!cmain->vcstory)
        return Promise<void>::resolvedWith();
    return cmain->vcstory->playTask(paragraph);
}

Promise<void> VCTasks::showNextTasks() {
    log().info("showNextTasks");
    std::weak_ptr<void> life = lifeToken();
    return showTaskList().then([this, life] {
        if (life.expired())
            return Promise<void>::resolvedWith();
        // Updated once the list is up: a dialog built earlier appears with its old rows, and
        // playNewTasks then shows the change.
        ctasks().updateTaskList();
        setTaskListEnabled(false);
        return whenOver(vtaskList->playNewTasks()).always([this, life] {
            if (!life.expired())
                setTaskListEnabled(true);
        });
    });
}

// With both pointers cleared the accessors give null, and a later showTaskList builds the dialog
// anew.
void VCTasks::dispose() {
    if (vtaskDialog)
        vtaskDialog->dispose();
    vtaskDialog.reset();
    vtaskList.reset();
}

} // namespace match3
