// The booster controller of a run. For now it only has the use of the level-start boosters,
// which does nothing yet; boosters in play fill it in.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

namespace match3 {

class CBoosters : public CGameController {
public:
    using CGameController::CGameController;

    // Uses the boosters selected before the level one after the other; resolves with true.
    virtual orvane::Promise<bool> useLevelBoosters() { return orvane::Promise<bool>::resolvedWith(true); }
};

} // namespace match3
