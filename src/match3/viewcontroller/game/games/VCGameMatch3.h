// The game view-controller of the match-3 run: its screen is the match-3 one, with move hints.
#pragma once

#include "match3/viewcontroller/game/games/VCGame.h"

namespace match3 {

class VCGameMatch3 : public VCGame {
public:
    using VCGame::VCGame;

    std::shared_ptr<VGame> createVGame() override;
};

} // namespace match3
