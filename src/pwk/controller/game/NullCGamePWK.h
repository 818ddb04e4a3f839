// The edition's level controller of a headless app: the edition's board geometry and runs.
#pragma once

#include "match3/controller/game/seams/NullCGame.h"

namespace pwk {

class NullCGamePWK : public match3::NullCGame {
public:
    static constexpr double CELL_SIZE = 114;
    static constexpr double CELL_SPACING = 0;

    using match3::NullCGame::NullCGame;

    // Sets the board geometry, then makes a CGameRunnerPWK.
    std::shared_ptr<match3::CGameRun> createRunner() override;
};

} // namespace pwk
