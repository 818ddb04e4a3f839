// The task list's view-controller as the app holds it: the story views implement it; NullVCTasks
// stands in.
#pragma once

namespace match3 {

class IVCTasks {
public:
    virtual ~IVCTasks() = default;
    virtual void dispose() {}
};

} // namespace match3
