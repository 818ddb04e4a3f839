// The edition's wall: a biscuit one cell long ("wall_biscuit_1" breaks, "wall_biscuit_2" never
// does), upright between cells side by side and lying between a cell and the one below.
#pragma once

#include "match3/view/game/cells/VWall.h"

namespace pwk {

class VWallWood : public match3::VWall {
public:
    using VWall::VWall;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
