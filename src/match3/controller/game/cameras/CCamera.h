// The camera controller of a run: where the viewport stands at the start and after each idle.
// For now the viewport stays where the board put it; the cameras fill it in.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

namespace match3 {

class CCamera : public CGameController {
public:
    using CGameController::CGameController;

    // Once, after the level is built.
    virtual void initViewport() {}
    // The first placement, after the level's opening message.
    virtual orvane::Promise<bool> onStart() { return orvane::Promise<bool>::resolvedWith(true); }
    // The idle chain's camera step; resolves when the viewport is in place.
    virtual orvane::Promise<bool> onIdle() { return orvane::Promise<bool>::resolvedWith(true); }
};

} // namespace match3
