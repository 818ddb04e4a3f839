// The power view-controller of a run; the rules engine builds and initialises it and calls
// nothing else on it.
#pragma once

#include "match3/controller/game/CGameController.h"

namespace match3 {

class IVCProperties : public CGameController {
public:
    using CGameController::CGameController;
};

} // namespace match3
