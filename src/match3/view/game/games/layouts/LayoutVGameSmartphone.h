// The engine's portrait phone placement of the game screen: the board in the middle, the
// objectives panel, move counter and score bar at the top below the top margin, the boosters row,
// booster prompt and options button at the bottom above the bottom margin. Parts the screen does
// not have are skipped.
#pragma once

#include "match3/view/game/games/layouts/LayoutVGame.h"

namespace match3 {

class LayoutVGameSmartphone : public LayoutVGame {
public:
    using LayoutVGame::LayoutVGame;

    void update(bool resize = false) override;
};

} // namespace match3
