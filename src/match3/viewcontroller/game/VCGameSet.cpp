/*
 * Fills a run's view-controller slots with the board's own classes, each built on the run itself,
 * and registers the makers of the objective and game views. The match-3 set is the plain set with
 * two slots overwritten afterwards.
 */
#include "match3/viewcontroller/game/VCGameSet.h"

#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/view/game/games/VGameViewMakers.h"
#include "match3/view/game/objectives/VObjectives.h"
#include "match3/viewcontroller/game/boosters/VCBoosters.h"
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "match3/viewcontroller/game/games/VCGame.h"
#include "match3/viewcontroller/game/games/VCGameMatch3.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "match3/viewcontroller/game/gems/VCGemMatch3.h"
#include "match3/viewcontroller/game/grid/VCGrid.h"
#include "match3/viewcontroller/game/objectives/VCObjectives.h"
#include "match3/viewcontroller/game/properties/VCProperties.h"

#include <memory>

namespace match3 {

void VCGameSet::forRun(CGameRun& run) {
    run.vcgrid = std::make_shared<VCGrid>(run);
    run.vcproperties = std::make_shared<VCProperties>(run);
    run.vcgem = std::make_shared<VCGem>(run);
    run.vccell = std::make_shared<VCCell>(run);
    run.vcobjectives = std::make_shared<VCObjectives>(run);
    run.vcboosters = std::make_shared<VCBoosters>(run);
    VObjectives::registerMakers();
    VGameViewMakers::registerMakers();
    run.vcgame = std::make_shared<VCGame>(run);
}

void VCGameSet::forMatch3(CGameRunMatch3& run) {
    // Has to come first: forRun assigns vcgem and vcgame as well, and would put the plain ones
    // back if it ran after the two lines below.
    forRun(run);
    run.vcgem = std::make_shared<VCGemMatch3>(run);
    run.vcgame = std::make_shared<VCGameMatch3>(run);
}

} // namespace match3
