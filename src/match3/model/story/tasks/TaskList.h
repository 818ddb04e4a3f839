// The open tasks in the order they were added.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace match3 {

class Task;
class TaskWIP;

class TaskList {
public:
    std::vector<std::shared_ptr<Task>> tasks;

    // Only tasks with an id can match.
    bool hasTask(std::string_view id) const;
    bool hasStory() const;
    bool hasWIP() const;
    // Whether a task is a T (or derives from it).
    template <class T> bool hasClass() const {
        for (const auto& task : tasks)
            if (dynamic_cast<const T*>(task.get()))
                return true;
        return false;
    }
    std::shared_ptr<TaskWIP> getWIP() const;
};

} // namespace match3
