/*
 * Logs the set-up of the properties view-controller, then runs NullVCProperties's.
 */
#include "levelrun/seams/RecordingVCProperties.h"

#include "levelrun/EventLog.h"

namespace levelrun {

void RecordingVCProperties::init() {
    log_->record("vcproperties.init");
    NullVCProperties::init();
}

} // namespace levelrun
