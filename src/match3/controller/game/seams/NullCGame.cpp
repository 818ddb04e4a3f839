/*
 * Makes a new match-3 run on each call and hands it over.
 */
#include "match3/controller/game/seams/NullCGame.h"

#include "match3/controller/game/CGameRunMatch3.h"

namespace match3 {

std::shared_ptr<CGameRun> NullCGame::createRunner() {
    return std::make_shared<CGameRunMatch3>();
}

} // namespace match3
