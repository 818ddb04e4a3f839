// The grid view-controller of a headless run.
#pragma once

#include "match3/controller/game/seams/IVCGrid.h"

namespace match3 {

class NullVCGrid : public IVCGrid {
public:
    using IVCGrid::IVCGrid;
};

} // namespace match3
