/*
 * Hands the run's own game to setupGame, whose exceptions pass straight through to the caller.
 */
#include "match3/controller/game/levels/CLevelBuilderMatch3.h"

#include "match3/controller/game/CGameRun.h"

namespace match3 {

void CLevelBuilderMatch3::prepareGame() {
    setupGame(*crun->game);
}

} // namespace match3
