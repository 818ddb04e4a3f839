// The player's boosters without a shop or a member: purchases are refused, a use counts the
// booster down.
#pragma once

#include "match3/controller/game/seams/ICPlayerBoosters.h"

namespace match3 {

class NullCPlayerBoosters : public ICPlayerBoosters {
public:
    orvane::Promise<std::shared_ptr<Booster>> purchaseBooster(std::shared_ptr<Booster> booster) override;
    void consumeBooster(Booster& booster, const Level* level = nullptr) override;
    PackOfBoosters getBoosterPackSingle(std::shared_ptr<Booster> booster) override;
    bool purchaseBoosterPack(const PackOfBoosters&) override { return false; }
};

} // namespace match3
