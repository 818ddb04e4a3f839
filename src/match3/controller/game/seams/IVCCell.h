// What the rules engine uses of the cell view-controller: the cell selector of boosters and the
// layer, hidden-shape and wall animations (which nobody waits for).
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"
#include "runtime/tween/Animatable.h"

#include <memory>

namespace match3 {

class Cell;
class Wall;

class IVCCell : public CGameController {
public:
    using CGameController::CGameController;

    virtual orvane::Promise<void> playSelected(Cell& cell, unsigned mode) = 0;
    virtual orvane::Promise<void> playUnselected() = 0;
    virtual orvane::Promise<void> playHideSelected() = 0;
    virtual std::shared_ptr<rt::Animatable> playLayerPeel(Cell& cell) = 0;
    virtual std::shared_ptr<rt::Animatable> playLayerDeath(Cell& cell) = 0;
    virtual std::shared_ptr<rt::Animatable> playHiddenDeath(Cell& cell) = 0;
    virtual std::shared_ptr<rt::Animatable> playLayerAdd(Cell& cell) = 0;
    virtual std::shared_ptr<rt::Animatable> playWallBreak(Wall& wall) = 0;
};

} // namespace match3
