// storyrun rewards [--content DIR] [--wins N] [--record JSON]: a headless member's task reward,
// from the record {"id", "done", "tasks", "boosters"} when one is given (as the member data holds
// it under "tasksReward"), else the new member's, counts N wins (1 by default) on a task. Each win
// prints its reward id with done/tasks; a reward that completes prints one line per pack it pays,
// "booster/add TYPE QTY reason=tasks" with the pack's quantity, then the reward drawn next. The
// reward's warnings go to standard error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace storyrun {

class RewardsCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace storyrun
