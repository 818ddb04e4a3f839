/*
 * Supplies the game screen as a VGamePWK built on the controller's own run.
 */
#include "pwk/viewcontroller/game/games/VCGamePWK.h"

#include "pwk/view/game/games/VGamePWK.h"

namespace pwk {

std::shared_ptr<match3::VGame> VCGamePWK::createVGame() {
    return std::make_shared<VGamePWK>(*crun);
}

} // namespace pwk
