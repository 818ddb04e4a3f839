// The level controller of the level runner: the edition's headless runs, whose view-controllers
// are the recording ones when an event log is given.
#pragma once

#include "pwk/controller/game/NullCGamePWK.h"

namespace levelrun {

class EventLog;

class LevelController : public pwk::NullCGamePWK {
public:
    LevelController(match3::ICMain& cmain, EventLog* events) : NullCGamePWK(cmain), events_(events) {}

    std::shared_ptr<match3::CGameRun> createRunner() override;

private:
    EventLog* events_;
};

} // namespace levelrun
