/*
 * Turns taps on the board into cell selections or fired gems, depending on which of two modes is
 * on. A tap passes its gates in order: input enabled and a move left, a cell whose gem belongs to
 * it, the restriction list, and then the mode. The board view's touch adapter calls in through the
 * handler that listen sets. Changes of mode or restriction also drive the hint controller, so a
 * hint shown under the old rules is cancelled.
 */
#include "match3/controller/game/input/CInput.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/IVCCell.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/triggers/TriggerTap.h"
#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace match3 {

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.controller.game.input.CInput"));
    return logger;
}

// The handlers on the adapter capture a bare this, and the adapter is shared, so it can outlive
// this object; it is disposed of before that pointer goes stale.
CInput::~CInput() {
    if (touchListener)
        touchListener->dispose();
}

void CInput::listen() {
    if (!touchListener) {
        if (!crun->vgame)
            throw std::logic_error("CInput.listen: the run has no board view");
        touchListener = crun->vgame->createTouchSource();
        if (!touchListener)
            throw std::logic_error("CInput.listen: the board view gave no touch adapter");
    }
    touchListener->click = [this] { onTap(); };
}

void CInput::modeSelection(unsigned mode, Cell* cell) {
    cancelHint();
    enabledMoves = false;
    enabledSelection = true;
    selectedCellMode = mode;
    // With no cell given and no central cell either, nothing is selected and selectedCell keeps
    // its earlier value, though the mode has already changed.
    Cell* target = cell != nullptr ? cell : crun->game->grid->centralCell();
    if (target != nullptr)
        select(*target);
}

void CInput::select(Cell& cell) {
    log().debug("select:", cell.toString());
    selectedCell = &cell;
    crun->vccell->playSelected(cell, selectedCellMode);
    crun->game->grid->signalCellSelected.dispatch(&cell);
}

void CInput::unselect() {
    selectedCell = nullptr;
    crun->vccell->playUnselected();
    crun->game->grid->signalCellSelected.dispatch(nullptr);
}

void CInput::modeMoves() {
    enabledMoves = true;
    enabledSelection = false;
    unselect();
    armHint();
}

void CInput::onTap() {
    if (!enabled || !canMove() || !touchListener)
        return;
    Cell* cell = cellAt(touchListener->startPoint());
    // The gem must point back at this cell: one held here but registered to another cell can't be
    // used through this one.
    if (cell == nullptr || !cell->gem || cell->gem->cell != cell)
        return;
    // An owned copy, because startMove or the trigger may take the gem off the board while its
    // triggerTap is still in use.
    const std::shared_ptr<Gem> gem = cell->gem;
    if (!isAllowed(cell)) {
        log().warn("onTap: restricted, can't use", cell->gridX, cell->gridY);
        return;
    }
    log().debug("onTap:", cell->toString());
    if (enabledSelection) {
        select(*cell);
        return;
    }
    // Checked before the hint is cancelled and the move started, so a tap that fires nothing costs
    // no move and leaves the hint alone.
    if (!enabledMoves || !gem->canTriggerTap || !gem->triggerTap || !gem->triggerTap->check())
        return;
    cancelHint();
    if (gem->consumesMove)
        crun->startMove();
    crun->ctrigger->processTriggered(*gem->triggerTap);
}

void CInput::restrict(std::vector<Cell*> cells) {
    restrictedCells = std::move(cells);
    cancelHint();
    armHint();
}

void CInput::unrestrict() {
    restrictedCells.reset();
    cancelHint();
    armHint();
}

bool CInput::isAllowed(const Cell* cell) const {
    // No list allows every cell, while an empty list allows none.
    return !restrictedCells ||
           std::find(restrictedCells->begin(), restrictedCells->end(), cell) != restrictedCells->end();
}

Cell* CInput::cellAt(const TouchPoint& point) const {
    // floor keeps points left of or above the board outside it: with a pitch of 40, x = -10 gives
    // column -1, where a plain cast would give 0.
    const double pitch = BoardGeometry::pitch();
    return crun->game->grid->getCell(static_cast<int>(std::floor(point.x / pitch)),
                                     static_cast<int>(std::floor(point.y / pitch)));
}

bool CInput::canMove() const {
    return crun->cobjectives->canMove();
}

void CInput::cancelHint() {
    crun->chelp->cancelMoveHighlight();
}

void CInput::armHint() {
    crun->chelp->delayMoveHighlight();
}

} // namespace match3
