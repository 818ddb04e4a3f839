// Ticking gems: after a move every countdown in view goes down by one, then the level's outcome
// is checked, so a countdown at zero fails the level.
#pragma once

#include "match3/controller/game/modifiers/CModifierBase.h"

namespace match3 {

class CModifierTicking : public CModifierBase {
public:
    using CModifierBase::CModifierBase;

    orvane::Promise<void> beforeMove() override;
    orvane::Promise<void> afterMove() override;

protected:
    // Asks the objectives controller for the outcome now, without waiting on what it starts.
    virtual void checkOutcome();
};

} // namespace match3
