#include "testing/orvane/multiplatform/gamecenter/ScriptedGameCenterAPI.h"

#include <algorithm>

namespace orvane {

ScriptedGameCenterAPI::ScriptedGameCenterAPI(Options options)
    : GameCenterAPI(options.type), options_(std::move(options)) {
    idName = options_.idName;
}

void ScriptedGameCenterAPI::setPlayer(std::string id, std::string username) {
    playerId_ = std::move(id);
    username_ = std::move(username);
}

GameCenterPlayer ScriptedGameCenterAPI::makePlayer() const {
    return GameCenterPlayer(idName, playerId_, username_,
                            options_.signer && type ? options_.signer->token(*type, playerId_) : std::string());
}

void ScriptedGameCenterAPI::signInNow() {
    player = makePlayer();
}

std::size_t ScriptedGameCenterAPI::count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

Promise<GameCenterPlayer> ScriptedGameCenterAPI::login(bool force) {
    calls_.emplace_back(force ? "login force" : "login");
    if (!options_.available)
        return Promise<GameCenterPlayer>::rejectedWith("gamecenter.notSupported");
    if (player && !force)
        return Promise<GameCenterPlayer>::resolvedWith(*player);
    SignIn step;
    if (!signIns_.empty()) {
        step = signIns_.front();
        signIns_.pop_front();
    }
    if (!step.ok) {
        player.reset();
        signalLoginChanged.dispatch();
        return Promise<GameCenterPlayer>::rejectedWith(step.code);
    }
    player = makePlayer();
    signalLoginChanged.dispatch();
    return Promise<GameCenterPlayer>::resolvedWith(*player);
}

Promise<bool> ScriptedGameCenterAPI::logout() {
    calls_.emplace_back("logout");
    player.reset();
    signalLoginChanged.dispatch();
    return Promise<bool>::resolvedWith(true);
}

} // namespace orvane
