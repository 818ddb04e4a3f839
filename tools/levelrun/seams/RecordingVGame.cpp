/*
 * Logs the request for a frame listener, then has NullVGame build it around the caller's callback.
 */
#include "levelrun/seams/RecordingVGame.h"

#include "levelrun/EventLog.h"

namespace levelrun {

std::unique_ptr<match3::IFrameListener> RecordingVGame::createFrameListener(std::function<void(double)> onFrame) {
    log_->record("vgame.createFrameListener");
    return NullVGame::createFrameListener(std::move(onFrame));
}

} // namespace levelrun
