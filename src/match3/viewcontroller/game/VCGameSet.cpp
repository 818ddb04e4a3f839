#include "match3/viewcontroller/game/VCGameSet.h"

#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "match3/viewcontroller/game/gems/VCGemMatch3.h"
#include "match3/viewcontroller/game/grid/VCGrid.h"
#include "match3/viewcontroller/game/properties/VCProperties.h"

#include <memory>

namespace match3 {

void VCGameSet::forRun(CGameRun& run) {
    run.vcgrid = std::make_shared<VCGrid>(run);
    run.vcproperties = std::make_shared<VCProperties>(run);
    run.vcgem = std::make_shared<VCGem>(run);
}

void VCGameSet::forMatch3(CGameRunMatch3& run) {
    forRun(run);
    run.vcgem = std::make_shared<VCGemMatch3>(run);
}

} // namespace match3
