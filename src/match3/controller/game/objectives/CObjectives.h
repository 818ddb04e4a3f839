// The objectives controller of a run: moves and deaths to the objectives, the level's outcome
// at idle, and the result. For now it holds its switches and the result promise, and its idle
// step passes at once; the objectives controller fills it in.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

#include <memory>

namespace match3 {

class LevelResult;

class CObjectives : public CGameController {
public:
    using CGameController::CGameController;

    bool enabled = false;
    bool enabledChecks = true;

    // Resolves once with the level's result.
    orvane::Promise<std::shared_ptr<LevelResult>> resultPromise() const { return result_.promise(); }

    // The idle chain's first step: combos reset, objectives updated, outcome checked.
    virtual orvane::Promise<bool> onIdle() { return orvane::Promise<bool>::resolvedWith(true); }
    // A move was started.
    virtual void onMove() {}

protected:
    orvane::Deferred<std::shared_ptr<LevelResult>> result_;
};

} // namespace match3
