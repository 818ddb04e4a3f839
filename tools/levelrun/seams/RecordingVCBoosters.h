// The booster view-controller of a recorded run: a prompt takes the aimed cell at once, no
// animations, each call logged.
#pragma once

#include "levelrun/seams/AimedVCBoosters.h"

namespace levelrun {

class EventLog;

class RecordingVCBoosters : public AimedVCBoosters {
public:
    RecordingVCBoosters(match3::CGameRun& crun, EventLog& log) : AimedVCBoosters(crun), log_(&log) {}

    void init() override;
    orvane::Promise<match3::Cell*> promptBooster(std::shared_ptr<match3::Booster> booster) override;
    void promptCancel() override;
    orvane::Promise<void> playBeforeUse(match3::Booster& booster, match3::Cell* cell, rt::DisplayObject* from) override;
    orvane::Promise<void> playAfterUse(match3::Booster& booster, rt::DisplayObject* from) override;

private:
    EventLog* log_;
};

} // namespace levelrun
