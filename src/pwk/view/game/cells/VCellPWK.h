// The edition's tile: the textured tile, its art drawn for 128-pixel cells.
#pragma once

#include "match3/view/game/cells/VCellImage.h"

namespace pwk {

class VCellPWK : public match3::VCellImage {
public:
    using VCellImage::VCellImage;

    // CELL_SIZE / 128.
    double getScale() override;
};

} // namespace pwk
