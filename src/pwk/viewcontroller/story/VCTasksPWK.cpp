/*
 * Supplies the task list as a VTaskListPWK built on the controller's cmain.
 */
#include "pwk/viewcontroller/story/VCTasksPWK.h"

#include "pwk/view/story/tasks/VTaskListPWK.h"

namespace pwk {

std::shared_ptr<match3::VTaskList> VCTasksPWK::createVTaskList() {
    return std::make_shared<VTaskListPWK>(cmain);
}

} // namespace pwk
