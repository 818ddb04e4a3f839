// The input controller of a run: touches on the board into taps, cell selections for boosters
// and, in the match-3 run, swaps; it also holds the tutorial's restriction to given cells.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "match3/controller/game/seams/ITouchSource.h"

#include <memory>
#include <optional>
#include <vector>

namespace match3 {

class Cell;

class CInput : public CGameController {
public:
    using CGameController::CGameController;
    ~CInput() override;

    bool enabled = true;
    // Exactly one of the two modes is on.
    bool enabledMoves = true;
    bool enabledSelection = false;
    // The adapter on the board view's touch surface, made by listen; one set before listen is
    // kept (a test's or a tool's scripted touches).
    std::shared_ptr<ITouchSource> touchListener;
    Cell* selectedCell = nullptr;
    unsigned selectedCellMode = 0;
    // When set, only these cells may be used.
    std::optional<std::vector<Cell*>> restrictedCells;

    // Starts touch handling on the board; called once when play starts.
    virtual void listen();
    // Selection mode on the cell, or the grid's central cell.
    virtual void modeSelection(unsigned mode = 0, Cell* cell = nullptr);
    virtual void select(Cell& cell);
    virtual void unselect();
    // Back to swapping, selection cleared, hint timer armed.
    virtual void modeMoves();
    // A touch that ended as a tap.
    virtual void onTap();
    virtual void restrict(std::vector<Cell*> cells);
    virtual void unrestrict();

    bool isAllowed(const Cell* cell) const;
    // The cell under a point of the board surface, anywhere on the grid.
    Cell* cellAt(const TouchPoint& point) const;

protected:
    // The objectives allow a move (one is left).
    virtual bool canMove() const;
    void cancelHint();
    void armHint();
};

} // namespace match3
