// The player's booster economy: switching an owned booster on and off before a level, buying a
// pack with coins through the purchase dialog, crediting packs (purchases and task rewards) and
// using one up. It holds no state: it works on the player's boosters, and every change dispatches
// the booster's signalChanged and queues its member action.
#pragma once

#include "match3/controller/app/CController.h"
#include "match3/controller/game/seams/ICPlayerBoosters.h"
#include "match3/model/player/PackOfBoosters.h"
#include "orvane/promise/Promise.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {

class Booster;
class Level;
class VCPlayerBoosters;

class CPlayerBoosters : public CController, public ICPlayerBoosters {
public:
    using CController::CController;

    // Held: switched on or off at once (the model refuses without stock), resolved with it. None
    // held: the purchase of a pack of 3, then switched on; rejects "cancelled" when the dialog is
    // closed, leaving it off.
    virtual orvane::Promise<std::shared_ptr<Booster>> toggleOrPurchaseBooster(std::shared_ptr<Booster> booster);
    // Every booster of the player, in collection order; callers filter them.
    virtual const std::vector<std::shared_ptr<Booster>>& getBoostersOnLevel(const Level& level);
    // The purchase dialog for the pack of 3.
    orvane::Promise<std::shared_ptr<Booster>> purchaseBooster(std::shared_ptr<Booster> booster) override;
    // Spends the price for "booster." + type + "." + quantity, then credits the pack for
    // "purchase"; false when the balance is short (the shop is then open) and nothing changes.
    bool purchaseBoosterPack(const PackOfBoosters& pack) override;
    // Adds the pack to the player's booster of its type and queues "booster/add" with the new
    // total held and the reason.
    virtual void creditBoosterPack(const PackOfBoosters& pack, const std::string& reason);
    PackOfBoosters getBoosterPackSingle(std::shared_ptr<Booster> booster) override;
    virtual PackOfBoosters getBoosterPackThree(std::shared_ptr<Booster> booster);
    // One fewer, its change and "booster/use" with the type and, given a level, its tracking index.
    // A booster holding none is left as it is: nothing is dispatched or queued.
    void consumeBooster(Booster& booster, const Level* level = nullptr) override;

protected:
    VCPlayerBoosters& vcboosters() const;
};

} // namespace match3
