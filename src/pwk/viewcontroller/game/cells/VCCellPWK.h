// The edition's cell view-controller: the engine's, with the edition's tiles, layers (chocolate
// for a spreader, waffle for match "waffle", ice for any other), ice pop hidden shapes, biscuit
// walls, funnel teleporters and the crosshair selector.
#pragma once

#include "match3/viewcontroller/game/cells/VCCell.h"

#include <string>

namespace rt {
class Texture;
}

namespace pwk {

class VCCellPWK : public match3::VCCell {
public:
    using VCCell::VCCell;

    std::shared_ptr<match3::VCell> createVCellInstance(match3::Cell& cell) override;
    std::shared_ptr<match3::VLayer> createVLayerInstance(const std::shared_ptr<match3::Layer>& layer) override;
    std::shared_ptr<match3::VHidden> createVHiddenInstance(match3::Hidden& hidden) override;
    std::shared_ptr<match3::VWall> createVWallInstance(match3::Wall& wall) override;
    std::shared_ptr<match3::VTeleporter> createVTeleporterInstance(match3::Teleporter& teleporter) override;
    std::shared_ptr<match3::VCellSelector> createVCellSelector() override;

    // A picture of the board pack by name, none when it is missing.
    virtual std::shared_ptr<rt::Texture> getGridTexture(const std::string& name) const;
    // The one of the run's cell view-controller when it is the edition's, else none.
    static std::shared_ptr<rt::Texture> gridTextureOf(const match3::CGameRun& run, const std::string& name);
};

} // namespace pwk
