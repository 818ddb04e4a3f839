// The edition's task dialog flow: its list shows the skeletal gift.
#pragma once

#include "match3/viewcontroller/story/VCTasks.h"

namespace pwk {

class VCTasksPWK : public match3::VCTasks {
public:
    using VCTasks::VCTasks;

protected:
    std::shared_ptr<match3::VTaskList> createVTaskList() override;
};

} // namespace pwk
