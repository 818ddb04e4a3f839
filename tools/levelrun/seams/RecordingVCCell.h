// The cell view-controller of a recorded run: selections done at once, no animations, each call
// logged.
#pragma once

#include "match3/controller/game/seams/NullVCCell.h"

namespace levelrun {

// A forward declaration is enough here, since the header just stores a pointer; the .cpp includes
// the full type to call record.
class EventLog;

class RecordingVCCell : public match3::NullVCCell {
public:
    // The log comes by reference, so there is no null case to check before recording. It is not
    // owned and must outlive this controller.
    RecordingVCCell(match3::CGameRun& crun, EventLog& log) : NullVCCell(crun), log_(&log) {}

    void init() override;
    orvane::Promise<void> playSelected(match3::Cell& cell, unsigned mode) override;
    orvane::Promise<void> playUnselected() override;
    orvane::Promise<void> playHideSelected() override;
    std::shared_ptr<rt::Animatable> playLayerPeel(match3::Cell& cell) override;
    std::shared_ptr<rt::Animatable> playLayerDeath(match3::Cell& cell) override;
    std::shared_ptr<rt::Animatable> playHiddenDeath(match3::Cell& cell) override;
    std::shared_ptr<rt::Animatable> playLayerAdd(match3::Cell& cell) override;
    std::shared_ptr<rt::Animatable> playWallBreak(match3::Wall& wall) override;

private:
    // Reads the cell and leaves it unchanged.
    void recordCell(const char* name, const match3::Cell& cell);

    EventLog* log_;
};

} // namespace levelrun
