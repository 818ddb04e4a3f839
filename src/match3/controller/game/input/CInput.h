// The input controller of a run: touches on the board into swaps, taps and cell selections.
// For now it holds the switches and the selection the run and the boosters read; touch
// handling comes with the board input.
#pragma once

#include "match3/controller/game/CGameController.h"

namespace match3 {

class Cell;

class CInput : public CGameController {
public:
    using CGameController::CGameController;

    bool enabled = true;
    Cell* selectedCell = nullptr;

    // Starts touch handling on the board; called once when play starts.
    virtual void listen() {}
    virtual void unselect() { selectedCell = nullptr; }
    // Back to swapping, selection cleared, hint timer armed.
    virtual void modeMoves() {}
};

} // namespace match3
