/*
 * Gives the default answers for a build without game services: each request returns a promise
 * already rejected through notSupported, so callers meet the lack as an ordinary failure. Nothing
 * here sets player or dispatches signalLoginChanged.
 */
#include "orvane/multiplatform/gamecenter/GameCenterAPI.h"

#include "orvane/Err.h"

namespace orvane {

namespace {

// T is named at the call because no argument lets the compiler deduce it.
template <class T> Promise<T> notSupported() {
    return Promise<T>::rejectedWith(std::string(Err::GAMECENTER_NOTSUPPORTED));
}

} // namespace

GameCenterAPI::GameCenterAPI(std::optional<std::string> type) : type(std::move(type)) {}

Promise<GameCenterPlayer> GameCenterAPI::login(bool) {
    return notSupported<GameCenterPlayer>();
}

Promise<bool> GameCenterAPI::logout() {
    return notSupported<bool>();
}

Promise<bool> GameCenterAPI::showLeaderboard(const std::string&) {
    return notSupported<bool>();
}

Promise<bool> GameCenterAPI::showAchievements() {
    return notSupported<bool>();
}

Promise<std::string> GameCenterAPI::unlockAchievement(const std::string&) {
    return notSupported<std::string>();
}

Promise<std::string> GameCenterAPI::submitScore(const std::string&, std::int32_t) {
    return notSupported<std::string>();
}

void GameCenterAPI::dispose() {
    // The listeners go first, then the base class ends its own part.
    signalLoginChanged.removeAll();
    ExternalBaseAPI::dispose();
}

Log& GameCenterAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.gamecenter.GameCenterAPI"));
    return log;
}

} // namespace orvane
