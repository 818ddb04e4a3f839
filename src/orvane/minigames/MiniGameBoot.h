// The boot controller's life-cycle part: it refuses to exist without the entry's boot procedure,
// shuts the game down (animations stopped, game disposed, display stopped) and reboots once,
// however many times a reboot is asked before it runs.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"

namespace orvane {

class MiniGameBoot : public MiniGameController {
public:
    static constexpr double REBOOT_DELAY_MS = 10;
    static constexpr double REBOOT_DELAY_DEBUG_MS = 1000;

    // Throws std::logic_error when MiniGame::boot is unset.
    explicit MiniGameBoot(MiniGame* game);

    // Stops every animation and delayed call of the shared juggler, drops the buttons' shared click
    // listener, disposes the game and then stops the display host; settles with the display's stop.
    Promise<bool> shutdown();
    // The first call shuts down after the delay and then runs MiniGame::boot; later ones only log.
    void reboot();
    bool rebooting() const { return rebooting_; }

private:
    bool rebooting_ = false;
};

} // namespace orvane
