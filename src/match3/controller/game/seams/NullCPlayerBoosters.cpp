/*
 * Counts boosters down as they are used and prices single packs at a fixed rate, with no shop
 * behind it.
 */
#include "match3/controller/game/seams/NullCPlayerBoosters.h"

#include "match3/model/player/Booster.h"

namespace match3 {

orvane::Promise<std::shared_ptr<Booster>> NullCPlayerBoosters::purchaseBooster(std::shared_ptr<Booster>) {
    return orvane::Promise<std::shared_ptr<Booster>>::rejectedWith("cancelled");
}

void NullCPlayerBoosters::consumeBooster(Booster& booster, const Level*) {
    // An empty stock stays at 0 instead of dropping below it, yet listeners are told of the use
    // either way.
    if (booster.quantity() > 0)
        booster.setQuantity(booster.quantity() - 1);
    booster.signalChanged.dispatch();
}

PackOfBoosters NullCPlayerBoosters::getBoosterPackSingle(std::shared_ptr<Booster> booster) {
    return PackOfBoosters(std::move(booster), 1, PRICE_SINGLE);
}

} // namespace match3
