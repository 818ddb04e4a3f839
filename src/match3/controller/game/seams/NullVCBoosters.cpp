/*
 * Answers a booster prompt at once from the run's input instead of waiting for a touch.
 */
#include "match3/controller/game/seams/NullVCBoosters.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/input/CInput.h"

namespace match3 {

orvane::Promise<Cell*> NullVCBoosters::promptBooster(std::shared_ptr<Booster>) {
    const CInput* input = crun->cinput.get();
    // A run without an input is answered like one whose input is disabled, so callers meet a
    // single kind of refusal.
    if (input == nullptr || !input->enabled)
        return orvane::Promise<Cell*>::rejectedWith("cancelled");
    return orvane::Promise<Cell*>::resolvedWith(input->selectedCell);
}

} // namespace match3
