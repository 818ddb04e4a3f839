// The booster view-controller of a recorded run: a prompt takes the input's selected cell at
// once, no animations, each call logged.
#pragma once

#include "match3/controller/game/seams/NullVCBoosters.h"

namespace levelrun {

class EventLog;

class RecordingVCBoosters : public match3::NullVCBoosters {
public:
    RecordingVCBoosters(match3::CGameRun& crun, EventLog& log) : NullVCBoosters(crun), log_(&log) {}

    void init() override;
    orvane::Promise<match3::Cell*> promptBooster(std::shared_ptr<match3::Booster> booster) override;
    void promptCancel() override;
    orvane::Promise<void> playBeforeUse(match3::Booster& booster, match3::Cell* cell, rt::DisplayObject* from) override;
    orvane::Promise<void> playAfterUse(match3::Booster& booster, rt::DisplayObject* from) override;

private:
    EventLog* log_;
};

} // namespace levelrun
