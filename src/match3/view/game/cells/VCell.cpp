/*
 * Binds a tile to its cell, draws it, places it on the grid and manages its subscriptions to grid
 * signals. Each follow stores a matching removal, and unfollow runs them on disposal or
 * destruction, whichever comes first. Subclasses change the look through addDisplay and update.
 */
#include "match3/view/game/cells/VCell.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "runtime/display/Quad.h"

namespace match3 {

VCell::VCell(CGameRun& crun) : VGameContainer(crun), vccell(dynamic_cast<VCCell*>(crun.vccell.get())) {}

VCell::~VCell() {
    unfollow();
}

void VCell::setup(Cell& c) {
    cell = &c;
    grid = c.grid;
    game_ = crun->game;
    // The display must exist before update, which in subclasses recolours or retextures it.
    display = addDisplay();
    update();
    if (!grid)
        return;
    setPosition(VGrid::toPixels(c.gridX), VGrid::toPixels(c.gridY));
    if (crun->editorMode)
        follow(grid->signalCellChanged);
}

void VCell::onChanged() {
    update();
}

std::shared_ptr<rt::DisplayObject> VCell::addDisplay() {
    const double size = VGrid::CELL_SIZE;
    auto square = std::make_shared<rt::Quad>(size, size);
    square->setPivotX(size / 2);
    square->setPivotY(size / 2);
    addChild(square);
    return square;
}

void VCell::maskOn() {
    // A tile not yet set up has no cell and stays visible.
    setVisible(!cell || cell->isInViewport());
}

void VCell::maskOff() {
    setVisible(true);
}

void VCell::dispose() {
    unfollow();
    VGameContainer::dispose();
}

void VCell::follow(rt::Signal<Cell*>& signal) {
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    const rt::SlotId id = signal.add([weak, this](Cell*) {
        if (!weak.expired())
            onChanged();
    });
    // Holds the signal by reference, so it may run only while the grid that owns the signal is
    // alive; unfollow checks that first.
    unfollowers_.push_back([&signal, id] { signal.remove(id); });
}

void VCell::follow(rt::Signal<>& signal) {
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    const rt::SlotId id = signal.add([weak, this] {
        if (!weak.expired())
            update();
    });
    unfollowers_.push_back([&signal, id] { signal.remove(id); });
}

void VCell::unfollow() {
    // A grid whose game is gone took its signals with it.
    const std::shared_ptr<Game> game = game_.lock();
    // A grid that is no longer the game's own counts as gone too. Its removals are then dropped
    // without being run, as they would touch a dead signal. Clearing the list makes a second call
    // harmless, as when the destructor follows dispose.
    if (game && game->grid.get() == grid)
        for (const std::function<void()>& remove : unfollowers_)
            remove();
    unfollowers_.clear();
}

} // namespace match3
