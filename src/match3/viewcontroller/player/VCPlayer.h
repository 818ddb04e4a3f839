// The player's view-controller: the lives dialog, where the player sees the lives and the time to
// the next one and refills them all for coins.
#pragma once

#include "match3/controller/app/seams/IVCPlayer.h"

#include "orvane/promise/Deferred.h"

#include <memory>

namespace match3 {

class VLivesDialog;

class VCPlayer : public IVCPlayer {
public:
    static constexpr unsigned FLY_LIVES = 5;

    using IVCPlayer::IVCPlayer;

    // Reports the page "lives", loads the lives picture and shows the dialog with disposal; settles
    // when it has left the screen. A picture that does not load rejects with that error, with no
    // dialog. A refill flies the hearts to the HUD, then the dialog goes; a short balance opens
    // the shop and the dialog stays.
    orvane::Promise<void> showLives() override;

protected:
    virtual std::shared_ptr<VLivesDialog> createLivesDialog();

private:
    void show(const std::shared_ptr<orvane::Deferred<void>>& result);
};

} // namespace match3
