/*
 * Gives the base list a VTasksRewardPWK that shares the list's cmain.
 */
#include "pwk/view/story/tasks/VTaskListPWK.h"

#include "pwk/view/story/VTasksRewardPWK.h"

namespace pwk {

std::shared_ptr<match3::VTasksReward> VTaskListPWK::createVReward() {
    return std::make_shared<VTasksRewardPWK>(cmain);
}

} // namespace pwk
