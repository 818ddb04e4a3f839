// The edition's task list: its header is the skeletal gift's.
#pragma once

#include "match3/view/story/tasks/VTaskList.h"

namespace pwk {

class VTaskListPWK : public match3::VTaskList {
public:
    using VTaskList::VTaskList;

protected:
    std::shared_ptr<match3::VTasksReward> createVReward() override;
};

} // namespace pwk
