#include "orvane/minigames/MiniGameBoot.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/SyncClickListener.h"
#include "runtime/loop/Loop.h"

#include <stdexcept>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameBoot"));
    return log;
}

// The entry's procedure, called outside of any object of the old game.
void runBoot() {
    if (!MiniGame::boot) {
        log().error("No boot handler, MiniGame.boot is null");
        return;
    }
    const auto boot = MiniGame::boot;
    boot();
}

} // namespace

MiniGameBoot::MiniGameBoot(MiniGame* game) : MiniGameController(game) {
    if (!MiniGame::boot)
        throw std::logic_error("MiniGameBoot: MiniGame.boot cannot be null");
}

Promise<bool> MiniGameBoot::shutdown() {
    rt::Loop::current().juggler().purge();
    if (Button::syncClickListener) {
        Button::syncClickListener->dispose();
        Button::syncClickListener.reset();
    }
    game->dispose();
    if (!game->scene)
        return Promise<bool>::resolvedWith(true);
    return game->scene->stop();
}

void MiniGameBoot::reboot() {
    if (rebooting_) {
        log().info("reboot already started");
        return;
    }
    log().info("reboot in 10ms");
    rebooting_ = true;
    const double delay = MiniGame::debugRuntime ? REBOOT_DELAY_DEBUG_MS : REBOOT_DELAY_MS;
    std::weak_ptr<void> life = lifeToken();
    rt::Loop::current().setTimeout(delay, [this, life] {
        if (life.expired())
            return;
        Promise<bool> stopped;
        try {
            stopped = shutdown();
        } catch (...) {
            log().error("reboot: shutdown failed", Log::uncaughtText(std::current_exception()));
            stopped = Promise<bool>::rejectedWith(Reason::fromCurrentException());
        }
        // The old game may be gone by the time the display has stopped: nothing of it is touched.
        stopped.always(runBoot);
    });
}

} // namespace orvane
