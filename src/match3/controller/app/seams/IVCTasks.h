// The task list's view-controller as the app holds it: the story views implement it; NullVCTasks
// stands in.
#pragma once

#include "orvane/promise/Promise.h"

namespace match3 {

class IVCTasks {
public:
    virtual ~IVCTasks() = default;
    // Opens the modal task list; settles when it has left the screen.
    virtual orvane::Promise<void> showTaskList() { return orvane::Promise<void>::resolvedWith(); }
    virtual void dispose() {}
};

} // namespace match3
