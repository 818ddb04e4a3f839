/*
 * Logs a pan as one "x,y" text followed by its time, then lets NullVGrid carry it out.
 */
#include "levelrun/seams/RecordingVGrid.h"

#include "levelrun/CodeUtils.h"
#include "levelrun/EventLog.h"

namespace levelrun {

std::shared_ptr<rt::Animatable> RecordingVGrid::centerAt(double cellX, double cellY, double time) {
    log_->record("vgrid.centerAt", {CodeUtils::number(cellX) + "," + CodeUtils::number(cellY), time});
    return NullVGrid::centerAt(cellX, cellY, time);
}

} // namespace levelrun
