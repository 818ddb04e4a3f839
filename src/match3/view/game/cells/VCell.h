// The tile view of one cell: the floor drawn under its layer, hidden shape and gem. It is drawn
// once at set-up; the layer stack asks for a redraw when the grid announces a change of the cell,
// and in the editor the tile follows that announcement itself. The layer stack records on it which
// layer view and hidden-shape view lie on the cell. The base draws a white square.
#pragma once

#include "match3/view/game/VGameContainer.h"
#include "match3/view/game/grids/IVGridElement.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace match3 {

class Cell;
class Game;
class Grid;
class VCCell;
class VHidden;
class VLayer;

class VCell : public VGameContainer, public IVGridElement {
public:
    explicit VCell(CGameRun& crun);
    ~VCell() override;

    // None for a cell outside a grid.
    Grid* grid = nullptr;
    Cell* cell = nullptr;
    // The run's cell view-controller when it is the board's, taken at construction.
    VCCell* const vccell;
    std::shared_ptr<rt::DisplayObject> display;
    // Set and cleared by the layer stack.
    std::shared_ptr<VLayer> vlayer;
    std::shared_ptr<VHidden> vhidden;

    using VGameContainer::setup;
    // Draws the tile for the cell; on a grid, puts it at the cell's pixel centre and, in the
    // run's editor mode, follows the grid's cell changes.
    virtual void setup(Cell& cell);
    virtual void onChanged();
    // Draws the tile again from its cell.
    virtual void update() {}
    // Visible only while the cell is in the grid's viewport.
    void maskOn() override;
    void maskOff() override;
    void dispose() override;

protected:
    virtual std::shared_ptr<rt::DisplayObject> addDisplay();
    // Calls the handler on the grid's signal until the tile is disposed.
    void follow(rt::Signal<Cell*>& signal);
    void follow(rt::Signal<>& signal);
    void unfollow();

private:
    // The grid is known alive only while the game that owns it is.
    std::weak_ptr<Game> game_;
    std::vector<std::function<void()>> unfollowers_;
};

} // namespace match3
