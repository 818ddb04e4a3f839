// The modifier chain of a run: ticking countdowns and creepers, once per move. For now the
// chain is empty and each step passes at once; the modifiers fill it in.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

namespace match3 {

class CModifiers : public CGameController {
public:
    using CGameController::CGameController;

    // Each modifier's before-move step; the caller does not wait.
    virtual void beforeMove() {}
    // Each modifier's after-move step, in chain order.
    virtual orvane::Promise<void> endMove() { return orvane::Promise<void>::resolvedWith(); }
    virtual orvane::Promise<void> onIdle() { return orvane::Promise<void>::resolvedWith(); }
};

} // namespace match3
