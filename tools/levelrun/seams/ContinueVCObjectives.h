// The objectives view-controller of a headless run that answers the continue offer as told:
// closed at once, or bought and used at once, as the offer's continue button does.
#pragma once

#include "match3/controller/game/seams/NullVCObjectives.h"

namespace levelrun {

class ContinueVCObjectives : public match3::NullVCObjectives {
public:
    ContinueVCObjectives(match3::CGameRun& crun, bool accept) : NullVCObjectives(crun), accept_(accept) {}

    orvane::Promise<bool> promptMessageContinue(const match3::PackOfBoosters& pack) override;

private:
    bool accept_;
};

} // namespace levelrun
