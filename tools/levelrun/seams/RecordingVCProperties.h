// The power view-controller of a recorded run: its set-up is logged.
#pragma once

#include "match3/controller/game/seams/NullVCProperties.h"

namespace levelrun {

class EventLog;

class RecordingVCProperties : public match3::NullVCProperties {
public:
    RecordingVCProperties(match3::CGameRun& crun, EventLog& log) : NullVCProperties(crun), log_(&log) {}

    void init() override;

private:
    EventLog* log_;
};

} // namespace levelrun
