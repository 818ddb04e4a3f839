// The edition's level play flow: its runs are the edition's, on its board geometry.
#pragma once

#include "match3/controller/levels/CGame.h"

namespace pwk {

class CGamePWK : public match3::CGame {
public:
    static constexpr double CELL_SIZE = 114;
    static constexpr double CELL_SPACING = 0;

    using match3::CGame::CGame;

    // Sets the board geometry, then makes a CGameRunnerPWK.
    std::shared_ptr<match3::CGameRun> createRunner() override;
};

} // namespace pwk
