// The login handler when the platform's game service is there: it signs in to the game service at
// the start of the boot, waits for that sign-in before the first login, sends the player's id (under
// the player's idName) and name with "/connect", and links the game service at the end of the boot
// when the signed-in player is not the one the member holds.
#pragma once

#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/multiplatform/gamecenter/GameCenterPlayer.h"

#include <optional>

namespace orvane {

class MiniGameAuthentificatorGameCenter : public MiniGameAuthentificator {
public:
    using MiniGameAuthentificator::MiniGameAuthentificator;

    // The player of the sign-in at start; none while it runs or when it failed.
    std::optional<GameCenterPlayer> player;

    // Starts the game-service sign-in once; a failure is only logged.
    void init() override;
    // After the sign-in has settled, whatever its outcome.
    Promise<void> login(bool isFirstConnection) override;
    Value getConnectParameters(bool isFirstConnection) override;
    // Links the signed-in player when the member holds another id; a failure is only logged.
    Promise<void> onReady() override;

private:
    std::optional<Promise<void>> signIn_;
};

} // namespace orvane
