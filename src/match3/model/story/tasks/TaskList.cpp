/*
 * Searches the open tasks by id or by class, going through the list in order on every call.
 */
#include "match3/model/story/tasks/TaskList.h"

#include "match3/model/story/tasks/TaskStory.h"
#include "match3/model/story/tasks/TaskWIP.h"

namespace match3 {

bool TaskList::hasTask(std::string_view id) const {
    for (const auto& task : tasks)
        if (const auto own = task->id(); own && *own == id)
            return true;
    return false;
}

bool TaskList::hasStory() const {
    // Instantiated here, where TaskStory is a complete type; the header only declares the task
    // classes it names.
    return hasClass<TaskStory>();
}

bool TaskList::hasWIP() const {
    return hasClass<TaskWIP>();
}

std::shared_ptr<TaskWIP> TaskList::getWIP() const {
    for (const auto& task : tasks)
        if (auto wip = std::dynamic_pointer_cast<TaskWIP>(task))
            return wip;
    return nullptr;
}

} // namespace match3
