/*
 * Writes the edition's cell size and spacing to the shared board geometry before building a run,
 * whose constructor can then rely on them.
 */
#include "pwk/controller/levels/CGamePWK.h"

#include "match3/controller/game/seams/BoardGeometry.h"
#include "pwk/controller/game/CGameRunnerPWK.h"

namespace pwk {

std::shared_ptr<match3::CGameRun> CGamePWK::createRunner() {
    match3::BoardGeometry::CELL_SIZE = CELL_SIZE;
    match3::BoardGeometry::CELL_SPACING = CELL_SPACING;
    return std::make_shared<CGameRunnerPWK>();
}

} // namespace pwk
