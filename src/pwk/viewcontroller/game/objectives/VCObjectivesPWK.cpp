/*
 * Pairs the optional score objective and the move limit with their pwk views in the constructor.
 * No other objective is registered here, so the rest is left to the base class.
 */
#include "pwk/viewcontroller/game/objectives/VCObjectivesPWK.h"

#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveScoreOptional.h"
#include "pwk/view/game/objectives/VObjectiveLimitMovesPWK.h"
#include "pwk/view/game/objectives/VObjectiveScoreOptionalPWK.h"

namespace pwk {

VCObjectivesPWK::VCObjectivesPWK(match3::CGameRun& crun) : VCObjectives(crun) {
    registerClass<match3::ObjectiveScoreOptional, VObjectiveScoreOptionalPWK>();
    registerClass<match3::ObjectiveMoves, VObjectiveLimitMovesPWK>();
}

} // namespace pwk
