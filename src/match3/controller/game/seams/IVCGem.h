// What the rules engine uses of the gem view-controller: the swap, hint, spawn, damage and
// death animations, and the gem view a booster's animation starts from.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "match3/controller/game/seams/PlayResult.h"
#include "runtime/tween/Animatable.h"

#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace match3 {

class Cell;
class Gem;
class Move;
class Trigger;

class IVCGem : public CGameController {
public:
    using CGameController::CGameController;

    // Animations return null when there is nothing to wait for.
    virtual std::shared_ptr<rt::Animatable> playMoveAccepted(const std::vector<Cell*>& cells,
                                                             const Trigger* trigger) = 0;
    virtual std::shared_ptr<rt::Animatable> playMoveRejected(const std::vector<Cell*>& cells) = 0;
    virtual void playHighlighted(const Move& move) = 0;
    virtual void stopHighlighted(const Move& move) = 0;
    virtual std::shared_ptr<rt::Animatable> playSpawn(Gem& gem) = 0;
    virtual PlayResult playDamaged(Gem& gem) = 0;
    // The death animation, or the survival animation of a gem still alive.
    virtual PlayResult playDeath(Gem& gem) = 0;
    virtual rt::DisplayObject* getVGemOnGrid(const Gem& gem) = 0;
};

} // namespace match3
