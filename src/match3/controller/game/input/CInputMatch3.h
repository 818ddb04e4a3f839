// The match-3 run's input: a drag from a cell towards a neighbour asks for a swap, accepted only
// when it combines two power gems, makes a match or fires a power gem.
#pragma once

#include "match3/controller/game/input/CInput.h"

#include <vector>

namespace match3 {

class Cell;

class CInputMatch3 : public CInput {
public:
    using CInput::CInput;

    // The input never waits for the board to become idle.
    bool canMoveDuringFall = true;
    // The current touch has made its one move attempt.
    bool dragProcessed = false;

    void listen() override;
    virtual void onDown();
    // Every movement of the touch; the first one past the drag distance tries a swap.
    virtual void onMove();

protected:
    // The swap of a and b: the move's trigger found, or the gems exchanged back.
    void trySwap(Cell& a, Cell& b);
};

} // namespace match3
