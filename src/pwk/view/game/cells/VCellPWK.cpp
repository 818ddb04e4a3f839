/*
 * Fits art drawn for 128-pixel cells to the grid's cell size.
 */
#include "pwk/view/game/cells/VCellPWK.h"

#include "match3/view/game/grids/VGrid.h"

namespace pwk {

double VCellPWK::getScale() {
    return match3::VGrid::CELL_SIZE / 128;
}

} // namespace pwk
