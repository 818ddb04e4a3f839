// What the rules engine uses of the booster view-controller: the prompt for a target cell and
// the animations around a booster's use.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

#include <memory>

namespace rt {
class DisplayObject;
}

namespace match3 {

class Booster;
class Cell;

class IVCBoosters : public CGameController {
public:
    using CGameController::CGameController;

    // Resolves with the input's selected cell when accepted; rejects with "cancelled" when the
    // run's input is disabled, when refused, or on promptCancel.
    virtual orvane::Promise<Cell*> promptBooster(std::shared_ptr<Booster> booster) = 0;
    virtual void promptCancel() = 0;
    // An empty promise when the kind has no animation.
    virtual orvane::Promise<void> playBeforeUse(Booster& booster, Cell* cell, rt::DisplayObject* from) = 0;
    virtual orvane::Promise<void> playAfterUse(Booster& booster, rt::DisplayObject* from) = 0;
};

} // namespace match3
