// The board view of a recorded run: no display, frames from the current loop, its grid view
// and frame hook logged.
#pragma once

#include "levelrun/seams/RecordingVGrid.h"
#include "match3/controller/game/seams/NullVGame.h"

namespace levelrun {

class RecordingVGame : public match3::NullVGame {
public:
    explicit RecordingVGame(EventLog& log) : log_(&log), vgrid_(log) {}

    match3::IVGrid& getVGrid() override { return vgrid_; }
    std::unique_ptr<match3::IFrameListener> createFrameListener(std::function<void(double)> onFrame) override;

private:
    EventLog* log_;
    RecordingVGrid vgrid_;
};

} // namespace levelrun
