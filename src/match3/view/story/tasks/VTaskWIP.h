// The placeholder row while no story task is open: the "tasks.wip" text and no button.
#pragma once

#include "match3/view/story/tasks/VTask.h"

namespace match3 {

class VTaskWIP : public VTask {
public:
    using VTask::VTask;

    void setup(const Data& data) override;
    using VTask::setup;
};

} // namespace match3
