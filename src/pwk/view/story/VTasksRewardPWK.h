// The edition's task reward header: the gift opens as a skeletal animation that flies to the list's
// centre, then the packs fly from it to the HUD's play button and the gift plays its end. Without
// the gift's skeleton it opens as the engine's header does.
#pragma once

#include "match3/view/story/tasks/VTasksReward.h"

#include <memory>

namespace orvane {
class SkeletalAnimation;
}

namespace pwk {

class VTasksRewardPWK : public match3::VTasksReward {
public:
    static constexpr const char* SKELETON = "animations/gift_round/skeleton";
    static constexpr double OPEN_MOVE = 0.7;
    static constexpr double PACKS_ABOVE = 200;

    using VTasksReward::VTasksReward;

    // Posed on "idle" and hidden while the icon shows.
    std::shared_ptr<orvane::SkeletalAnimation> skeleton;

    Animation playOpen() override;
    Animation playCredit(const Packs& boosters) override;

protected:
    void createDisplay() override;
};

} // namespace pwk
