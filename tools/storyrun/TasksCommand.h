// storyrun tasks CHAPTER.json: the chapter's task table, as the editor lists it; an invalid
// document exits 3 with its first problem on one line after the table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace storyrun {

class TasksCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace storyrun
