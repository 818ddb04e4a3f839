/*
 * Points both five-gem shapes, L and T, at respawnMatchAsPowerZone, after the base constructor so
 * that these entries win.
 */
#include "pwk/controller/game/gems/CGemPWK.h"

#include "match3/model/game/triggers/TriggerMatch.h"

namespace pwk {

using match3::TriggerMatch;

CGemPWK::CGemPWK(match3::CGameRun& crun) : CGemMatch3(crun) {
    respawnByMatchHandlers[TriggerMatch::MATCH_5_L] = handler(&CGemPWK::respawnMatchAsPowerZone);
    respawnByMatchHandlers[TriggerMatch::MATCH_5_T] = handler(&CGemPWK::respawnMatchAsPowerZone);
}

} // namespace pwk
