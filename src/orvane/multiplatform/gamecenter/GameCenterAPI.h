// The platform's game services of the facade's `gamecenter` slot: sign-in with the player's id and
// name, leaderboards and achievements. This base refuses everything with "gamecenter.notSupported".
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/multiplatform/gamecenter/GameCenterPlayer.h"
#include "orvane/promise/Promise.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

class GameCenterAPI : public ExternalBaseAPI {
public:
    explicit GameCenterAPI(std::optional<std::string> type = std::nullopt);

    // After every sign-in the service starts, whatever its outcome, and at every sign-out.
    rt::Signal<> signalLoginChanged;
    // The service's kind, also the service name of the account link.
    std::optional<std::string> type;
    // The member field that holds the linked id.
    std::string idName = "gameCenterId";
    // The player of the last successful sign-in; none after a failure or a sign-out.
    std::optional<GameCenterPlayer> player;

    virtual bool isAvailable() const { return false; }
    virtual bool isConnected() const { return false; }
    virtual Promise<GameCenterPlayer> login(bool force = false);
    virtual Promise<bool> logout();
    virtual Promise<bool> showLeaderboard(const std::string& id);
    virtual Promise<bool> showAchievements();
    // Resolves with the game's name of the achievement.
    virtual Promise<std::string> unlockAchievement(const std::string& id);
    // Resolves with the game's name of the leaderboard.
    virtual Promise<std::string> submitScore(const std::string& id, std::int32_t score);

    // Removes every listener of signalLoginChanged.
    void dispose() override;

protected:
    Log& log() const override;
};

} // namespace orvane
