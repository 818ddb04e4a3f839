/*
 * Adds a game-service sign-in to the login. init() starts it and keeps its promise, login() waits
 * on that promise, and the player it yields is then read by getConnectParameters() and onReady().
 * Without a service or after a failure there is no player, and the login runs as in the base
 * class.
 */
#include "orvane/minigames/MiniGameAuthentificatorGameCenter.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPI.h"

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameAuthentificatorGameCenter"));
    return log;
}

} // namespace

void MiniGameAuthentificatorGameCenter::init() {
    if (signIn_)
        return;
    const auto& gamecenter = game->external()->gamecenter();
    if (!gamecenter) {
        // A settled promise lets login() go on without a special case.
        signIn_ = Promise<void>::resolvedWith();
        return;
    }
    // Both handlers return normally, so signIn_ resolves even when the sign-in fails, and login()
    // needs no failure path.
    signIn_ = gamecenter->login(false).then(
        [this, life = lifeToken()](const GameCenterPlayer& signedIn) {
            if (life.expired())
                return;
            log().debug("login: gamecenter login success");
            player = signedIn;
        },
        [](const Reason& reason) { log().info("login: gamecenter login failed", reason.toString(), "ignoring"); });
}

Promise<void> MiniGameAuthentificatorGameCenter::login(bool isFirstConnection) {
    if (!signIn_) {
        log().error("login: WAS NOT INIT");
        init();
    }
    return signIn_->then([this, life = lifeToken(), isFirstConnection]() -> Promise<void> {
        if (life.expired())
            return Promise<void>::rejectedWith(Err::CANCELLED);
        return MiniGameAuthentificator::login(isFirstConnection);
    });
}

Value MiniGameAuthentificatorGameCenter::getConnectParameters(bool isFirstConnection) {
    Value fields = MiniGameAuthentificator::getConnectParameters(isFirstConnection);
    if (player) {
        fields[player->idName] = player->gameCenterId;
        fields["pseudo"] = player->username;
    }
    return fields;
}

Promise<void> MiniGameAuthentificatorGameCenter::onReady() {
    if (!player)
        return Promise<void>::resolvedWith();
    const std::optional<std::string>* field = memberField(*game->member->me(), player->idName);
    // A member without a field for this idName counts as a mismatch too, and is linked.
    if (field && *field == player->gameCenterId)
        return Promise<void>::resolvedWith();
    log().info("onReady: conflict", player->toString());
    // The failure ends here, so it does not reach whoever waits for the end of the boot.
    return linkPlayer(*player).otherwise(
        [](const Reason& reason) { log().warn("onReady: failed", reason.toString()); });
}

} // namespace orvane
