// The record a game screen is set up with: the board window's record, plus the options dialog's
// opener and the objectives view-controller. The screen puts itself in as vgame.
#pragma once

#include "match3/view/game/grids/VGridData.h"
#include "orvane/promise/Promise.h"

#include <functional>

namespace match3 {

class IVCObjectives;

struct VGameData : VGridData {
    std::function<orvane::Promise<void>()> optionsFn;
    IVCObjectives* vcobjectives = nullptr;
};

} // namespace match3
