// What the app controller asks of the task controller: the task list built at set-up. The story
// library implements it; NullCTasks stands in until it is there.
#pragma once

#include <string>

namespace match3 {

class ICTasks {
public:
    virtual ~ICTasks() = default;

    // The task list, and the default task reward when none was saved.
    virtual void initTasks() = 0;
    // The task list brought up to date; its first task's id, empty without one.
    virtual std::string refreshFirstTaskId() { return {}; }
    virtual void dispose() {}
};

} // namespace match3
