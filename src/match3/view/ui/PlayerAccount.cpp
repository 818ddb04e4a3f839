/*
 * Forwards the shell's two account reads to one fixed player, which the constructor insists on, so
 * neither read has to test for null.
 */
#include "match3/view/ui/PlayerAccount.h"

#include "match3/model/player/Player.h"

#include <stdexcept>

namespace match3 {

PlayerAccount::PlayerAccount(std::shared_ptr<Player> player) : player(std::move(player)) {
    if (!this->player)
        throw std::logic_error("PlayerAccount: no player");
}

rt::Signal<>& PlayerAccount::signalChanged() {
    return player->signalChanged;
}

std::uint32_t PlayerAccount::premium() const {
    return player->premium();
}

} // namespace match3
