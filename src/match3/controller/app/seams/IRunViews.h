// How the board views give each level run its view-controllers: the play flow hands every run it
// makes to this hook before the run's init. None leaves the engine's null views.
#pragma once

namespace match3 {

class CGameRun;

class IRunViews {
public:
    virtual ~IRunViews() = default;

    // The run's controllers are made, its init is next.
    virtual void give(CGameRun& run) = 0;
};

} // namespace match3
