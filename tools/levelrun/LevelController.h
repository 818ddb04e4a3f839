// The level controller of the level runner: the edition's headless runs, whose view-controllers
// are the recording ones when an event log is given, and whose own events go to the event log
// and the search log when given; a prompt takes the aimed cell and a continue offer is taken or
// closed as asked.
#pragma once

#include "pwk/controller/game/NullCGamePWK.h"

namespace levelrun {

class EventLog;

class LevelController : public pwk::NullCGamePWK {
public:
    LevelController(match3::ICMain& cmain, EventLog* events, EventLog* search, bool acceptContinue)
        : NullCGamePWK(cmain), events_(events), search_(search), acceptContinue_(acceptContinue) {}

    std::shared_ptr<match3::CGameRun> createRunner() override;

private:
    EventLog* events_;
    EventLog* search_;
    bool acceptContinue_;
};

} // namespace levelrun
