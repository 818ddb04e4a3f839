// The booster widgets of the app: the purchase dialog of a pack, the booster buttons of the level
// preview and the board's booster row, and the flight of credited boosters to the HUD.
#pragma once

#include "match3/model/player/PackOfBoosters.h"
#include "match3/view/player/VBooster.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/VCController.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Promise.h"

#include <memory>
#include <vector>

namespace match3 {

class Booster;

class VCPlayerBoosters : public VCController {
public:
    using VCController::VCController;

    // Reports the page "booster_" + type, loads the booster's picture and shows the dialog with
    // disposal. Resolves with the booster once the pack is paid and credited (the dialog then goes);
    // a refused spend leaves it open over the shop. Rejects "cancelled" when the player closes it,
    // and with the load's error (no dialog) when the picture fails to load.
    virtual orvane::Promise<std::shared_ptr<Booster>> purchaseBooster(std::shared_ptr<Booster> booster,
                                                                      PackOfBoosters pack);
    // A new button from createVBoosterInstance, set up with the booster and the click of data.
    virtual std::shared_ptr<VBooster> createVBooster(std::shared_ptr<Booster> booster, bool ingame = false,
                                                     VBooster::Data data = {});
    // One icon per pack on top of the display root, flown in a cloud from the start to the target
    // (else the HUD's play button) in 2 s, then removed and disposed; the animation is returned.
    virtual Match3Theme::Animation playCreditPacks(const std::vector<PackOfBoosters>& packs, Match3Theme::Place from,
                                                   Match3Theme::Place to = {});

protected:
    // The theme's booster button.
    virtual std::shared_ptr<VBooster> createVBoosterInstance(bool ingame);
    std::shared_ptr<Match3Theme> m3theme() const;

private:
    using Result = orvane::Deferred<std::shared_ptr<Booster>>;
    void showPurchase(const std::shared_ptr<Booster>& booster, const std::shared_ptr<PackOfBoosters>& pack,
                      const Result& result);
};

} // namespace match3
