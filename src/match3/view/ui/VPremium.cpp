#include "match3/view/ui/VPremium.h"

#include "match3/model/player/Player.h"
#include "orvane/minigames/view/MiniGameAccount.h"

#include <string>

namespace match3 {

void VPremium::update() {
    // A dialog's badge follows the shell's account; the HUD's follows the player.
    if (player)
        setTextLabel(std::to_string(player->premium()));
    else if (member)
        setTextLabel(std::to_string(member->premium()));
}

} // namespace match3
