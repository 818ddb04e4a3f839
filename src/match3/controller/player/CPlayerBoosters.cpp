/*
 * Runs the booster economy on the player's own booster objects. A toggle on an empty booster turns
 * into a purchase through the dialog, with the selection made after it succeeds. Paying for a pack
 * leads into the same crediting step that other sources of packs can call directly. Credits and
 * uses follow one order: change the quantity, dispatch the signal, then queue the member action
 * with values read after the change.
 */
#include "match3/controller/player/CPlayerBoosters.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/DataBoosters.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/seams/IMiniGamePayments.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.player.CPlayerBoosters"));
    return log;
}

} // namespace

VCPlayerBoosters& CPlayerBoosters::vcboosters() const {
    // The app holds the view-controller under a more general type, so a missing one and one of
    // another kind both end in the exception below.
    auto* view = dynamic_cast<VCPlayerBoosters*>(cmain->vcboosters.get());
    if (!view)
        throw std::logic_error("CPlayerBoosters: the app has no booster view-controller");
    return *view;
}

orvane::Promise<std::shared_ptr<Booster>> CPlayerBoosters::toggleOrPurchaseBooster(std::shared_ptr<Booster> booster) {
    if (!booster)
        throw std::logic_error("toggleOrPurchaseBooster: no booster");
    if (booster->isAvailable()) {
        booster->setSelected(!booster->selected());
        booster->signalChanged.dispatch();
        return orvane::Promise<std::shared_ptr<Booster>>::resolvedWith(booster);
    }
    // A rejected purchase skips this step and passes on to the caller, so the booster stays
    // unselected.
    return purchaseBooster(booster).then([](const std::shared_ptr<Booster>& bought) {
        bought->setSelected(true);
        bought->signalChanged.dispatch();
        return bought;
    });
}

// The level is ignored here; an override can narrow the list. The result refers to the player's
// own list, so later changes to that list show through it.
const std::vector<std::shared_ptr<Booster>>& CPlayerBoosters::getBoostersOnLevel(const Level&) {
    return cmain->playerBoosters().all;
}

orvane::Promise<std::shared_ptr<Booster>> CPlayerBoosters::purchaseBooster(std::shared_ptr<Booster> booster) {
    if (!booster)
        throw std::logic_error("purchaseBooster: no booster");
    // Built in its own statement because the next one moves booster away. As arguments of a single
    // call, the move could come first and leave the pack with a null booster.
    const PackOfBoosters pack = getBoosterPackThree(booster);
    return vcboosters().purchaseBooster(std::move(booster), pack);
}

bool CPlayerBoosters::purchaseBoosterPack(const PackOfBoosters& pack) {
    if (!pack.booster)
        throw std::logic_error("purchaseBoosterPack: the pack has no booster");
    if (!cmain->cpayments)
        throw std::logic_error("purchaseBoosterPack: the app has no payments controller");
    // For a type "bomb" and a quantity of 3 the reason reads "booster.bomb.3".
    const std::string reason = "booster." + pack.booster->type + "." + std::to_string(pack.quantity);
    // Coins are whole: a price of 89.6 is charged as 90, and a negative one as 0.
    const auto price = static_cast<std::uint32_t>(std::llround(std::max(0.0, pack.price)));
    if (!cmain->cpayments->consumePremium(price, reason))
        return false;
    creditBoosterPack(pack, "purchase");
    return true;
}

void CPlayerBoosters::creditBoosterPack(const PackOfBoosters& pack, const std::string& reason) {
    if (!pack.booster)
        throw std::logic_error("creditBoosterPack: the pack has no booster");
    // The pack's booster serves only to name the type. The stock is added to the player's own
    // object of that type, which may be a different instance.
    const std::shared_ptr<Booster> held = cmain->playerBoosters().getBooster(pack.booster->type);
    if (!held) {
        log().error("creditBoosterPack: the player holds no booster", pack.booster->type);
        return;
    }
    // Summed in 64 bits and then capped, since a 32-bit sum could wrap: 4294967290 plus 10 stays
    // at 4294967295 instead of dropping to 4.
    const std::uint64_t total = std::uint64_t(held->quantity()) + pack.quantity;
    held->setQuantity(
        static_cast<std::uint32_t>(std::min<std::uint64_t>(total, std::numeric_limits<std::uint32_t>::max())));
    held->signalChanged.dispatch();
    cmain->member->addAction("booster/add", {{"type", held->type}, {"quantity", held->quantity()}, {"reason", reason}});
    log().info("creditBoosterPack:", pack.quantity, held->type, "for", reason, "total", held->quantity());
}

PackOfBoosters CPlayerBoosters::getBoosterPackSingle(std::shared_ptr<Booster> booster) {
    // The price is read before booster is moved into the pack. A null booster gives a pack priced
    // 0, which purchaseBoosterPack and creditBoosterPack refuse with an exception.
    const unsigned price = booster ? DataBoosters::getPriceSingle(*booster) : 0;
    return PackOfBoosters(std::move(booster), 1, price);
}

PackOfBoosters CPlayerBoosters::getBoosterPackThree(std::shared_ptr<Booster> booster) {
    const unsigned price = booster ? DataBoosters::getPriceThree(*booster) : 0;
    return PackOfBoosters(std::move(booster), 3, price);
}

void CPlayerBoosters::consumeBooster(Booster& booster, const Level* level) {
    // The quantity is unsigned, so taking one from 0 would wrap to the largest count.
    if (booster.quantity() == 0) {
        log().warn("consumeBooster: none held of", booster.type);
        return;
    }
    booster.setQuantity(booster.quantity() - 1);
    booster.signalChanged.dispatch();
    orvane::Value fields{{"type", booster.type}};
    // Without a level the action carries the type alone; the key is left out, not set to null.
    if (level)
        fields["level"] = level->trackingIndex();
    cmain->member->addAction("booster/use", std::move(fields));
}

} // namespace match3
