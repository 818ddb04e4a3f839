/*
 * Selects the aimed cell on the input before the base class answers the booster prompt.
 */
#include "levelrun/seams/AimedVCBoosters.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/input/CInput.h"

namespace levelrun {

orvane::Promise<match3::Cell*> AimedVCBoosters::promptBooster(std::shared_ptr<match3::Booster> booster) {
    match3::Cell* target = aim;
    // Cleared even when selection is disabled, so an aim never carries over to a later prompt.
    aim = nullptr;
    if (target != nullptr && crun->cinput && crun->cinput->enabledSelection)
        crun->cinput->select(*target);
    return NullVCBoosters::promptBooster(std::move(booster));
}

} // namespace levelrun
