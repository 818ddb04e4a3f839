// The camera controller of a run: where the viewport stands at the start and after each idle.
// It asks the level's cameras in order, clamps what the first valid one wants to the board and
// pans the board view there, pausing the run during the pan.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "match3/model/game/cameras/Camera.h"
#include "orvane/promise/Promise.h"

#include <memory>
#include <vector>

namespace match3 {

class CCamera : public CGameController {
public:
    using CGameController::CGameController;
    ~CCamera() override;

    // Once, after the level is built: a board larger than the view starts at its bottom-right
    // window.
    virtual void initViewport();
    // The first placement, after the level's opening message.
    virtual orvane::Promise<bool> onStart() { return onIdle(); }
    // The idle chain's camera step: the first valid camera of the game's list, in order, says
    // where; resolves when the viewport is in place.
    virtual orvane::Promise<bool> onIdle();
};

} // namespace match3
