// The grid view-controller of a recorded run: like a board view it listens to the grid's
// signals, and logs each one.
#pragma once

#include "match3/controller/game/seams/NullVCGrid.h"

namespace levelrun {

class EventLog;

class RecordingVCGrid : public match3::NullVCGrid {
public:
    RecordingVCGrid(match3::CGameRun& crun, EventLog& log) : NullVCGrid(crun), log_(&log) {}

    // The board is read by now; the start shuffle and play come after.
    void init() override;

private:
    EventLog* log_;
};

} // namespace levelrun
