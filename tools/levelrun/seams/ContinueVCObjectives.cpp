/*
 * Answers the continue offer either through the base class or by chaining the booster's purchase
 * and its use.
 */
#include "levelrun/seams/ContinueVCObjectives.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/model/player/PackOfBoosters.h"

namespace levelrun {

orvane::Promise<bool> ContinueVCObjectives::promptMessageContinue(const match3::PackOfBoosters& pack) {
    if (!accept_)
        return NullVCObjectives::promptMessageContinue(pack);
    // The weak pointer keeps a pending purchase from holding the run alive; if the run is gone by
    // then, the promise is rejected. The booster is copied out because the callback may run after
    // the pack reference has ended.
    std::weak_ptr<match3::CGameRun> weak = crun->weak_from_this();
    auto booster = pack.booster;
    return crun->cobjectives->purchaseContinueBooster(pack).then([weak, booster](bool) {
        auto run = weak.lock();
        if (!run)
            return orvane::Promise<bool>::rejectedWith("cancelled");
        return run->cobjectives->useContinueBooster(booster);
    });
}

} // namespace levelrun
