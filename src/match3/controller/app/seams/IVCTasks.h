// The task list's view-controller as the app holds it: the story views implement it; NullVCTasks
// stands in.
#pragma once

#include "orvane/promise/Promise.h"

#include <memory>

namespace orvane {
class VMiniGameDialog;
}
namespace rt {
class DisplayObject;
}

namespace match3 {

class IVCTasks {
public:
    virtual ~IVCTasks() = default;
    // Opens the modal task list; settles when it has left the screen.
    virtual orvane::Promise<void> showTaskList() { return orvane::Promise<void>::resolvedWith(); }
    // What the first-start introduction points at: the task dialog, the first row and that row's
    // button; none before the list has been shown.
    virtual std::shared_ptr<orvane::VMiniGameDialog> taskDialog() { return nullptr; }
    virtual std::shared_ptr<rt::DisplayObject> firstTaskView() { return nullptr; }
    virtual std::shared_ptr<rt::DisplayObject> firstTaskButton() { return nullptr; }
    virtual void dispose() {}
};

} // namespace match3
