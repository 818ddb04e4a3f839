// The record the game screen sets its board window up with; the window passes it on to its
// layer stack.
#pragma once

#include <memory>

namespace match3 {

class CGameRun;
class Game;
class Grid;
class VCCell;
class VCGem;
class VGame;

struct VGridData {
    CGameRun* crun = nullptr;
    // Kept by the board window, so that the grid outlives its views.
    std::shared_ptr<Game> game;
    Grid* grid = nullptr;
    VGame* vgame = nullptr;
    VCGem* vcgem = nullptr;
    VCCell* vccell = nullptr;
};

} // namespace match3
