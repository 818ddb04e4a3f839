// The task dialog flow between levels: the modal task list opened from the HUD, a task's level
// played from its row, each win counted on the row and the reward header, the reward paid out
// when full, the next level's preview at once, or, once the task's paragraph has all its wins,
// its story and then the new tasks arriving in the list.
#pragma once

#include "match3/controller/app/seams/IVCTasks.h"
#include "match3/viewcontroller/VCController.h"
#include "orvane/promise/Promise.h"

#include <memory>

namespace orvane {
class MiniGameUI;
class VMiniGameDialog;
} // namespace orvane

namespace match3 {

class CStory;
class CTasks;
class StoryParagraph;
class Task;
class VTaskList;

class VCTasks : public VCController, public IVCTasks {
public:
    static constexpr const char* CLASS_NAME = "tasks.list";
    static constexpr const char* REASON = "tasks";

    using VCController::VCController;

    // Made on the first showing and kept.
    std::shared_ptr<orvane::VMiniGameDialog> vtaskDialog;
    std::shared_ptr<VTaskList> vtaskList;

    // The task dialog on the dialog layer, kept when closed; resolves once it is on screen. The
    // first time builds it from the updated list; later times refresh only the reward header (the
    // whole list in the editor).
    orvane::Promise<void> showTaskList() override;

    virtual orvane::Promise<void> onTask(const std::shared_ptr<Task>& task);
    virtual orvane::Promise<void> onTaskStory(const std::shared_ptr<Task>& task);
    virtual orvane::Promise<void> playTask(const std::shared_ptr<Task>& task);
    // The task's level from its preview (a win counted at once with the testing switch); a win is
    // counted, anything else ends the flow. A closed preview rejects "cancelled", an unpublished
    // level "notReady".
    virtual orvane::Promise<void> doTask(const std::shared_ptr<Task>& task);
    // The win shown, then the story when the paragraph is complete, else the next level.
    virtual orvane::Promise<void> incrementTask(const std::shared_ptr<Task>& task);
    // The dialog's outside tap, its close button and every row follow `enabled`.
    virtual void setTaskListEnabled(bool enabled);
    std::shared_ptr<orvane::VMiniGameDialog> taskDialog() override { return vtaskDialog; }
    std::shared_ptr<rt::DisplayObject> firstTaskView() override;
    std::shared_ptr<rt::DisplayObject> firstTaskButton() override;
    // The win counted and shown on the row and the header, the reward paid when full; the save and
    // the re-enabling run whatever the animations' outcome.
    virtual orvane::Promise<void> playIncrementTask(const std::shared_ptr<Task>& task);
    // Every pack credited as "tasks", the next reward drawn, the gift opened and credited while the
    // dialog hides. Settles at once unless the player's reward is complete.
    virtual orvane::Promise<void> playCreditReward();
    // The dialog and the HUD out, the paragraph's story, then the next tasks whatever its outcome.
    virtual orvane::Promise<void> seeTask(const std::shared_ptr<Task>& task);
    virtual orvane::Promise<void> showNextTasks();

    void dispose() override;

protected:
    virtual std::shared_ptr<VTaskList> createVTaskList();
    // The story player's play of the finished paragraph: the app's story player plays the
    // player's finished unseen paragraph on.
    virtual orvane::Promise<void> playParagraph(const std::shared_ptr<StoryParagraph>& paragraph);
    orvane::Promise<void> hideTaskList();
    CTasks& ctasks() const;
    CStory& cstory() const;
    orvane::MiniGameUI& host() const;
};

} // namespace match3
