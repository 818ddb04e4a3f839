// The edition's game view-controller: its screen is the edition's.
#pragma once

#include "match3/viewcontroller/game/games/VCGame.h"

namespace pwk {

class VCGamePWK : public match3::VCGame {
public:
    using VCGame::VCGame;

    std::shared_ptr<match3::VGame> createVGame() override;
};

} // namespace pwk
