// The objectives view-controller of a recorded run: no animations, the end screens pass and
// the continue offer is answered at once, each call logged.
#pragma once

#include "levelrun/seams/ContinueVCObjectives.h"

namespace levelrun {

class EventLog;

class RecordingVCObjectives : public ContinueVCObjectives {
public:
    RecordingVCObjectives(match3::CGameRun& crun, EventLog& log, bool accept)
        : ContinueVCObjectives(crun, accept), log_(&log) {}

    void init() override;
    std::shared_ptr<rt::Animatable> playCombo(unsigned combos, match3::Cell& cell) override;
    std::shared_ptr<rt::Animatable> playDeath(match3::Objective& objective, match3::Cell& cell) override;
    std::shared_ptr<rt::Animatable> playAddLayer(match3::Objective& objective, match3::Cell& cell) override;
    std::shared_ptr<rt::Animatable> playDeathLayer(match3::Objective& objective, match3::Cell& cell) override;
    orvane::Promise<void> playSuccessObjectives() override;
    orvane::Promise<void> playSuccessFinal() override;
    orvane::Promise<bool> promptMessageContinue(const match3::PackOfBoosters& pack) override;

private:
    EventLog* log_;
};

} // namespace levelrun
