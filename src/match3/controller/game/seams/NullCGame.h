// The level controller of a headless app: makes match-3 runs.
#pragma once

#include "match3/controller/game/seams/ICGame.h"

namespace match3 {

class NullCGame : public ICGame {
public:
    using ICGame::ICGame;

    std::shared_ptr<CGameRun> createRunner() override;
};

} // namespace match3
