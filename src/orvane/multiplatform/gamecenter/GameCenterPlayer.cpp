/*
 * Carries the data of one signed-in player, which signIn fills from the PlayerLoaded event, and
 * formats the part of it that may appear in text.
 */
#include "orvane/multiplatform/gamecenter/GameCenterPlayer.h"

namespace orvane {

GameCenterPlayer::GameCenterPlayer(std::string idName, std::string gameCenterId, std::string username,
                                   std::string verificationToken)
    : idName(std::move(idName)), gameCenterId(std::move(gameCenterId)), username(std::move(username)),
      verificationToken(std::move(verificationToken)) {}

std::string GameCenterPlayer::toString() const {
    return idName + "=" + gameCenterId + " username=" + username;
}

} // namespace orvane
