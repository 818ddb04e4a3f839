/*
 * Attaches view controllers to a run, picking the set by the run's exact dynamic type. The
 * edition's runner gets the match-3 set first and then its own controllers on top.
 */
#include "pwk/viewcontroller/game/VCGameSetPWK.h"

#include "match3/viewcontroller/game/VCGameSet.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/view/game/games/VGameViewMakersPWK.h"
#include "pwk/viewcontroller/game/boosters/VCBoostersPWK.h"
#include "pwk/viewcontroller/game/cells/VCCellPWK.h"
#include "pwk/viewcontroller/game/games/VCGamePWK.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"
#include "pwk/viewcontroller/game/objectives/VCObjectivesPWK.h"

#include <typeinfo>

namespace pwk {

void VCGameSetPWK::forRunner(CGameRunnerPWK& run) {
    // Must come first, so that the assignments below have the last word on these five members.
    match3::VCGameSet::forMatch3(run);
    run.vcgame = std::make_shared<VCGamePWK>(run);
    run.vccell = std::make_shared<VCCellPWK>(run);
    run.vcgem = std::make_shared<VCGemPWK>(run);
    run.vcobjectives = std::make_shared<VCObjectivesPWK>(run);
    run.vcboosters = std::make_shared<VCBoostersPWK>(run);
    VGameViewMakersPWK::registerMakers();
}

void VCGameSetPWK::forAnyRun(match3::CGameRun& run) {
    // Exact comparison makes the downcasts below valid, but a subclass of a listed type matches no
    // branch and is left untouched.
    const std::type_info& kind = typeid(run);
    if (kind == typeid(CGameRunnerPWK))
        forRunner(static_cast<CGameRunnerPWK&>(run));
    else if (kind == typeid(match3::CGameRunMatch3))
        match3::VCGameSet::forMatch3(static_cast<match3::CGameRunMatch3&>(run));
    else if (kind == typeid(match3::CGameRun))
        match3::VCGameSet::forRun(run);
}

} // namespace pwk
