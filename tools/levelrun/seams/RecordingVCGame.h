// The game view-controller of a recorded run: plays done at once, each call logged; its board
// view is a RecordingVGame.
#pragma once

#include "match3/controller/game/seams/NullVCGame.h"

namespace levelrun {

class EventLog;

class RecordingVCGame : public match3::NullVCGame {
public:
    RecordingVCGame(match3::CGameRun& crun, EventLog& log) : NullVCGame(crun), log_(&log) {}

    void init() override;
    std::shared_ptr<match3::IVGame> initVGame() override;
    void setupVGame() override;
    orvane::Promise<void> playBegin() override;
    orvane::Promise<void> showOptions() override;
    orvane::Promise<std::vector<match3::Cell*>> playShuffleBefore(std::vector<match3::Cell*> cells) override;
    orvane::Promise<std::vector<match3::Cell*>> playShuffleAfter(std::vector<match3::Cell*> cells) override;

private:
    EventLog* log_;
};

} // namespace levelrun
