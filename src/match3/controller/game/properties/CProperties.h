// The power controller of a run: the firing of powers and booster properties. For now it is
// only built and initialised; its operations come with the power effects.
#pragma once

#include "match3/controller/game/CGameController.h"

namespace match3 {

class CProperties : public CGameController {
public:
    using CGameController::CGameController;
};

} // namespace match3
