/*
 * Makes the display-free board view and shares its ownership between vgame and the caller.
 */
#include "match3/controller/game/seams/NullVCGame.h"

#include "match3/controller/game/seams/NullVGame.h"

namespace match3 {

std::shared_ptr<IVGame> NullVCGame::initVGame() {
    vgame = std::make_shared<NullVGame>();
    return vgame;
}

} // namespace match3
