/*
 * Builds the same tile view for each cell, tied to the run; the cell argument is not consulted.
 */
#include "pwk/viewcontroller/game/cells/VCCellPWK.h"

#include "pwk/view/game/cells/VCellPWK.h"

namespace pwk {

std::shared_ptr<match3::VCell> VCCellPWK::createVCellInstance(match3::Cell&) {
    return std::make_shared<VCellPWK>(*crun);
}

} // namespace pwk
