/*
 * Keeps the "lives" notification in step with the player's lives and hands the rest to
 * MiniGamePush. lives() either plans at once or registers first and plans from the callback; both
 * ways end in planLives, which reads the player afresh and sends or cancels.
 */
#include "match3/controller/push/CPush.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/model/player/Player.h"
#include "orvane/log/Log.h"

#include <memory>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.push.CPush"));
    return log;
}

} // namespace

CPush::CPush(CMain* cmain) : MiniGamePush(cmain), ICPush(cmain), cmain(cmain) {
    types = {LIVES, "r1d", "r2d", "r3d", "r4d", "r5d", "r7d", "r10d"};
}

void CPush::start() {
    MiniGamePush::start();
}

bool CPush::enabled() const {
    return MiniGamePush::enabled();
}

void CPush::setEnabled(bool on) {
    MiniGamePush::setEnabled(on);
}

void CPush::test() {
    MiniGamePush::test();
}

void CPush::lives() {
    // Each call takes its own number. Two calls before a registration take 1 and 2; when their
    // callbacks run the counter stands at 2, so the first does nothing.
    const std::uint64_t change = ++livesChanges_;
    // Before the first registration a plan would land after any later cancel: wait for it, then
    // act on the lives as they are by then.
    if (isRegistered() || !enabled() || (enableDelayedApproval && !approved())) {
        planLives();
        return;
    }
    const std::weak_ptr<void> life = ICPush::lifeToken();
    const auto plan = [this, life, change] {
        // The token is tested first, since livesChanges_ must not be read through a destroyed
        // controller.
        if (!life.expired() && change == livesChanges_)
            planLives();
    };
    registerPush().then(
        [plan](bool) {
            plan();
            return true;
        },
        [plan](const orvane::Reason&) {
            // A failed registration still plans, as a successful one does.
            plan();
            return false;
        });
}

void CPush::planLives() {
    Player& player = cmain->cplayer->player();
    if (player.lives() >= Player::LIVES_MAX) {
        cancel(LIVES);
        return;
    }
    send(LIVES, player.livesAllTime()).otherwise([](const orvane::Reason& reason) {
        log().info("lives: not planned:", reason.message());
        return false;
    });
}

} // namespace match3
