// What a level run uses of the player's booster controller: buying, spending and pricing
// boosters.
#pragma once

#include "match3/model/player/PackOfBoosters.h"
#include "orvane/promise/Promise.h"

#include <memory>

namespace match3 {

class Booster;
class Level;

class ICPlayerBoosters {
public:
    // The single-booster price of every booster.
    static constexpr double PRICE_SINGLE = 900;

    virtual ~ICPlayerBoosters() = default;

    // Offers a pack of three; resolves with the booster once paid and credited, rejects with
    // "cancelled" when the dialog is closed.
    virtual orvane::Promise<std::shared_ptr<Booster>> purchaseBooster(std::shared_ptr<Booster> booster) = 0;
    // One fewer, its change signal, and the "booster/use" action (with the level when given).
    virtual void consumeBooster(Booster& booster, const Level* level = nullptr) = 0;
    virtual PackOfBoosters getBoosterPackSingle(std::shared_ptr<Booster> booster) = 0;
    // Pays the pack with premium currency and credits it; false changes nothing.
    virtual bool purchaseBoosterPack(const PackOfBoosters& pack) = 0;
};

} // namespace match3
