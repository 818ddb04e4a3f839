/*
 * Pairs each booster model class with the animation that plays it, all in the constructor once the
 * base has been built for the run. The moves booster takes its animation from match3, while the
 * three kill boosters take theirs from pwk, so a further booster needs its own pairing here.
 */
#include "pwk/viewcontroller/game/boosters/VCBoostersPWK.h"

#include "match3/model/player/BoosterKillLineHorizontal.h"
#include "match3/model/player/BoosterKillLineVertical.h"
#include "match3/model/player/BoosterKillOne.h"
#include "match3/model/player/BoosterMoves.h"
#include "match3/view/game/animations/boosters/VAnimationBoosterMoves.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterButcherKnife.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterFork.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterRollingPin.h"

namespace pwk {

VCBoostersPWK::VCBoostersPWK(match3::CGameRun& crun) : VCBoosters(crun) {
    registerAnimation<match3::BoosterMoves, match3::VAnimationBoosterMoves>();
    registerAnimation<match3::BoosterKillOne, VAnimationBoosterFork>();
    registerAnimation<match3::BoosterKillLineHorizontal, VAnimationBoosterButcherKnife>();
    registerAnimation<match3::BoosterKillLineVertical, VAnimationBoosterRollingPin>();
}

} // namespace pwk
