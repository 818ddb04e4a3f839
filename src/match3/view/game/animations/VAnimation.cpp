/*
 * Stores the run, screen and board pointers before createDisplay runs, so an override can already
 * use them.
 */
#include "match3/view/game/animations/VAnimation.h"

#include "match3/view/game/games/VGame.h"

namespace match3 {

void VAnimation::init(CGameRun& run, VGame* screen) {
    crun = &run;
    vgame = screen;
    vgrid = screen ? screen->vgrid.get() : nullptr;
    display = createDisplay();
}

} // namespace match3
