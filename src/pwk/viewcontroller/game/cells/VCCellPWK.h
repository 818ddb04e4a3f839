// The edition's cell view-controller: the engine's, with the edition's tiles. The edition's layer,
// hidden-shape, wall, teleporter and selector skins take the engine's place until they are drawn.
#pragma once

#include "match3/viewcontroller/game/cells/VCCell.h"

namespace pwk {

class VCCellPWK : public match3::VCCell {
public:
    using VCCell::VCCell;

    std::shared_ptr<match3::VCell> createVCellInstance(match3::Cell& cell) override;
};

} // namespace pwk
