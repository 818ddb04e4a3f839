// The hint controller of a run: shows a move after the player has been idle for a while. For
// now it holds its switch; the hint timer comes with move search and hints.
#pragma once

#include "match3/controller/game/CGameController.h"

namespace match3 {

class CHelp : public CGameController {
public:
    using CGameController::CGameController;

    bool enabled() const { return enabled_; }
    // Switching on arms the hint timer.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }

protected:
    bool enabled_ = false;
};

} // namespace match3
