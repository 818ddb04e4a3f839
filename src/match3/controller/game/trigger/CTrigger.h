// The trigger controller of a run: the per-frame scan, the idle test, the start shuffle and the
// idle-time shuffle check. For now the scan finds nothing and the checks pass at once; match
// resolution, move search and shuffles fill them in.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

namespace match3 {

class CTrigger : public CGameController {
public:
    using CGameController::CGameController;

    // A shuffle is being played: the scan pauses and the fall does not go idle.
    bool isShuffling = false;
    // The scan's clock and period (s).
    double timeMatch = 0;
    double tickMatch = 0.01;

    // At most one scan per frame, every tickMatch, unless shuffling.
    virtual void update(double elapsed);
    // One scan; processes what it finds; true when something was found.
    virtual bool checkTriggeredAutonomous() { return false; }
    // At level set-up, outside editor mode.
    virtual void ensureMovesStart() {}
    // The idle chain's shuffle check.
    virtual orvane::Promise<bool> onIdle() { return orvane::Promise<bool>::resolvedWith(true); }
};

} // namespace match3
