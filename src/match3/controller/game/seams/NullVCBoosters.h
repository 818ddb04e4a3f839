// The booster view-controller of a headless run: a prompt accepts the input's selected cell at
// once; no animations.
#pragma once

#include "match3/controller/game/seams/IVCBoosters.h"

namespace match3 {

class NullVCBoosters : public IVCBoosters {
public:
    using IVCBoosters::IVCBoosters;

    orvane::Promise<Cell*> promptBooster(std::shared_ptr<Booster> booster) override;
    void promptCancel() override {}
    orvane::Promise<void> playBeforeUse(Booster&, Cell*, rt::DisplayObject*) override { return {}; }
    orvane::Promise<void> playAfterUse(Booster&, rt::DisplayObject*) override { return {}; }
};

} // namespace match3
