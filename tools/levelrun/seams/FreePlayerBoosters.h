// The player's boosters of a headless run: a pack offered is credited without payment, since
// a run has no currency; a single purchase is still refused.
#pragma once

#include "match3/controller/game/seams/NullCPlayerBoosters.h"

namespace levelrun {

class FreePlayerBoosters : public match3::NullCPlayerBoosters {
public:
    bool purchaseBoosterPack(const match3::PackOfBoosters& pack) override;
};

} // namespace levelrun
