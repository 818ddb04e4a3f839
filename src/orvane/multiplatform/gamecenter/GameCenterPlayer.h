// The player signed in to the platform's game services, with whom the game account is linked.
#pragma once

#include <string>

namespace orvane {

class GameCenterPlayer {
public:
    GameCenterPlayer(std::string idName, std::string gameCenterId, std::string username,
                     std::string verificationToken = "");

    // The member field that stores this service's id.
    std::string idName;
    std::string gameCenterId;
    std::string username;
    // What the platform gave to prove the player to the game server when linking the account; a
    // secret, left out of toString and never logged.
    std::string verificationToken;

    // idName + "=" + gameCenterId + " username=" + username.
    std::string toString() const;
};

} // namespace orvane
