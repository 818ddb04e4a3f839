// One rule that changes the board once per move. Each step hands back a promise to wait for, or
// an empty (invalid) promise when there is nothing to wait for.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

namespace match3 {

class CModifierBase : public CGameController {
public:
    using CGameController::CGameController;

    virtual orvane::Promise<void> beforeMove() { return {}; }
    virtual orvane::Promise<void> afterMove() { return {}; }
    virtual orvane::Promise<void> onIdle() { return {}; }
};

} // namespace match3
