// What the rules engine uses of the objectives view-controller: combo and objective plays, the
// success sequence and the continue offer.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"
#include "runtime/tween/Animatable.h"

#include <memory>

namespace match3 {

class Cell;
class Objective;
class PackOfBoosters;

class IVCObjectives : public CGameController {
public:
    using CGameController::CGameController;

    // Animations return null when there is none.
    virtual std::shared_ptr<rt::Animatable> playCombo(unsigned combos, Cell& cell) = 0;
    virtual std::shared_ptr<rt::Animatable> playDeath(Objective& objective, Cell& cell) = 0;
    virtual std::shared_ptr<rt::Animatable> playAddLayer(Objective& objective, Cell& cell) = 0;
    virtual std::shared_ptr<rt::Animatable> playDeathLayer(Objective& objective, Cell& cell) = 0;
    virtual orvane::Promise<void> playSuccessObjectives() = 0;
    virtual orvane::Promise<void> playSuccessFinal() = 0;
    // Resolves with true once the continue was bought and used; rejects with "cancelled" when
    // the offer is closed.
    virtual orvane::Promise<bool> promptMessageContinue(const PackOfBoosters& pack) = 0;
};

} // namespace match3
