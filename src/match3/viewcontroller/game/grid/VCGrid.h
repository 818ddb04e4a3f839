// The grid view-controller of a board run: nothing beyond the base; the board window and its
// layer stack follow the grid themselves.
#pragma once

#include "match3/controller/game/seams/IVCGrid.h"
#include "match3/viewcontroller/game/VCGameController.h"

namespace match3 {

class VCGrid : public VCGameController<IVCGrid> {
public:
    using VCGameController<IVCGrid>::VCGameController;
};

} // namespace match3
