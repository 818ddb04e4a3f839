/*
 * Changes the player's coins and lives and decides whether a level may start. Coins go through the
 * payments controller, while lives are set on the player directly. After a change of lives the
 * player's signal goes out first and the push controller is told next, so it plans from the new
 * count.
 */
#include "match3/controller/player/CPlayer.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/M3Error.h"
#include "match3/controller/app/seams/ICPush.h"
#include "match3/controller/app/seams/IVCPlayer.h"
#include "match3/model/player/BoosterLives.h"
#include "match3/model/player/DataBoosters.h"
#include "match3/model/player/Player.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/seams/IMiniGameFacebook.h"
#include "orvane/minigames/seams/IMiniGamePayments.h"

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.player.CPlayer"));
    return log;
}

} // namespace

void CPlayer::addCoins(std::uint32_t quantity, const std::string& type, const std::optional<std::string>& opt,
                       bool dispatch) {
    cmain->cpayments->earnPremium(quantity, type, opt, dispatch);
}

void CPlayer::addLives(int q) {
    Player& p = player();
    // A negative q takes lives away, so spending a life and giving one back share this path.
    p.setLives(p.lives() + q);
    p.signalChanged.dispatch();
    cmain->cpush->lives();
}

bool CPlayer::purchaseLives() {
    const BoosterLives lives;
    const unsigned price = DataBoosters::getPriceSingle(lives);
    // Payment comes first, so a refused one returns with the lives untouched.
    if (!cmain->cpayments->consumePremium(price, "lives"))
        return false;
    Player& p = player();
    // Sets the count instead of adding to it: a player with 2 lives ends with the maximum, not the
    // maximum plus 2.
    p.setLives(Player::LIVES_MAX);
    p.signalChanged.dispatch();
    // Else the notification planned for all lives back would still come.
    cmain->cpush->lives();
    log().info("purchaseLives: bought for", price);
    return true;
}

orvane::Promise<orvane::Value> CPlayer::askLives() {
    // No message of its own: the social-network controller sends the type's ask text.
    return cmain->facebook->showSendRequest(ASK_LIVES_TYPE, "");
}

orvane::Promise<bool> CPlayer::withLives() {
    if (player().lives() > 0)
        return orvane::Promise<bool>::resolvedWith(true);
    const std::weak_ptr<void> life = lifeToken();
    return cmain->vcplayer->showLives().then([this, life]() -> bool {
        // The dialog's own outcome is not used; the count is read again once it closes, so lives
        // gained in any way while it was open let the player through.
        if (life.expired() || player().lives() <= 0)
            throw orvane::Reason(M3Error::LIVES_NONE);
        return true;
    });
}

} // namespace match3
