#include "pwk/viewcontroller/game/cells/VCCellPWK.h"

#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Layer.h"
#include "pwk/view/game/cells/VCellPWK.h"
#include "pwk/view/game/cells/VCellSelectorPWK.h"
#include "pwk/view/game/cells/VHiddenPopsicle.h"
#include "pwk/view/game/cells/VLayerChocolate.h"
#include "pwk/view/game/cells/VLayerIce.h"
#include "pwk/view/game/cells/VLayerWaffle.h"
#include "pwk/view/game/cells/VTeleporterFunnel.h"
#include "pwk/view/game/cells/VWallWood.h"

namespace pwk {

std::shared_ptr<match3::VCell> VCCellPWK::createVCellInstance(match3::Cell&) {
    return std::make_shared<VCellPWK>(*crun);
}

std::shared_ptr<match3::VLayer> VCCellPWK::createVLayerInstance(const std::shared_ptr<match3::Layer>& layer) {
    if (layer && layer->isSpreader)
        return std::make_shared<VLayerChocolate>(*crun);
    if (layer && layer->match == "waffle")
        return std::make_shared<VLayerWaffle>(*crun);
    return std::make_shared<VLayerIce>(*crun);
}

std::shared_ptr<match3::VHidden> VCCellPWK::createVHiddenInstance(match3::Hidden&) {
    return std::make_shared<VHiddenPopsicle>(*crun);
}

std::shared_ptr<match3::VWall> VCCellPWK::createVWallInstance(match3::Wall&) {
    return std::make_shared<VWallWood>(*crun);
}

std::shared_ptr<match3::VTeleporter> VCCellPWK::createVTeleporterInstance(match3::Teleporter&) {
    return std::make_shared<VTeleporterFunnel>(*crun);
}

std::shared_ptr<match3::VCellSelector> VCCellPWK::createVCellSelector() {
    return std::make_shared<VCellSelectorPWK>(*crun);
}

std::shared_ptr<rt::Texture> VCCellPWK::getGridTexture(const std::string& name) const {
    auto registry = assets();
    return registry ? registry->getGridTexture(name) : nullptr;
}

std::shared_ptr<rt::Texture> VCCellPWK::gridTextureOf(const match3::CGameRun& run, const std::string& name) {
    const auto* cells = dynamic_cast<const VCCellPWK*>(run.vccell.get());
    return cells ? cells->getGridTexture(name) : nullptr;
}

} // namespace pwk
