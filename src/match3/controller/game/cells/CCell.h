// The cell controller of a run: a dying gem's effect on its cell, walls losing lives, new
// layers. For now it is only built and initialised; its operations come with the power effects.
#pragma once

#include "match3/controller/game/CGameController.h"

namespace match3 {

class CCell : public CGameController {
public:
    using CGameController::CGameController;
};

} // namespace match3
