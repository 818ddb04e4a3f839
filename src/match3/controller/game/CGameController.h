// The base of every game controller and view-controller of a level run. Each one is built by
// the run with the run itself (`CController(CGameRun& crun)`) and reaches the others through it.
#pragma once

namespace match3 {

class CGameRun;

class CGameController {
public:
    explicit CGameController(CGameRun& crun) : crun(&crun) {}
    virtual ~CGameController() = default;
    CGameController(const CGameController&) = delete;
    CGameController& operator=(const CGameController&) = delete;

    // The run that owns this controller; it outlives it.
    CGameRun* crun;

    // Called once while the run is built, in the run's fixed order; takes what it needs from
    // the game and the other controllers.
    virtual void init() {}
    // The run calls these two on the hint controller only.
    virtual void wake() {}
    virtual void idle() {}
};

} // namespace match3
