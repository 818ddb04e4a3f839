// The grid view of a recorded run: pans happen at once and are logged.
#pragma once

#include "match3/controller/game/seams/NullVGrid.h"

namespace levelrun {

class EventLog;

class RecordingVGrid : public match3::NullVGrid {
public:
    explicit RecordingVGrid(EventLog& log) : log_(&log) {}

    std::shared_ptr<rt::Animatable> centerAt(double cellX, double cellY, double time = 1) override;

private:
    EventLog* log_;
};

} // namespace levelrun
