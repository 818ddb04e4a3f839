// The booster view-controller of a headless run: a prompt moves the selection to the cell the
// runner aims at, as the player's taps would, then accepts at once; no animations.
#pragma once

#include "match3/controller/game/seams/NullVCBoosters.h"

namespace levelrun {

class AimedVCBoosters : public match3::NullVCBoosters {
public:
    using NullVCBoosters::NullVCBoosters;

    // Taken by the next prompt; the input's own selection when null.
    match3::Cell* aim = nullptr;

    orvane::Promise<match3::Cell*> promptBooster(std::shared_ptr<match3::Booster> booster) override;
};

} // namespace levelrun
