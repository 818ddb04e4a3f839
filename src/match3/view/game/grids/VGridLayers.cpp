/*
 * Has the two view-controllers make a view for each model element and files it in a map under the
 * element's address, which is how a later signal finds the view again. The add methods serve both
 * setup and the signals, so a cell, wall, teleporter or gem added twice gets its old view
 * replaced. Tiles must exist before layers and hidden shapes, which take their positions from
 * them. Gem views are placed by the frame pass, not when they are added. The signal connections
 * refer to the grid and must be cut while it is alive.
 */
#include "match3/view/game/grids/VGridLayers.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/view/game/cells/VCell.h"
#include "match3/view/game/cells/VHidden.h"
#include "match3/view/game/cells/VLayer.h"
#include "match3/view/game/cells/VTeleporter.h"
#include "match3/view/game/cells/VWall.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/log/Log.h"
#include "runtime/display/Quad.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.view.game.grids.VGridLayers"));
    return log;
}

std::string pair(unsigned ax, unsigned ay, unsigned bx, unsigned by) {
    return std::to_string(ax) + "," + std::to_string(ay) + " " + std::to_string(bx) + "," + std::to_string(by);
}

std::string describe(const Gem& gem) {
    return gem.toString();
}
std::string describe(const Cell& cell) {
    return cell.toString();
}
// A tile without a cell still gets a name, so that logging an error never reads through null.
std::string describe(const VCell& vcell) {
    return vcell.cell ? vcell.cell->toString() : std::string("[VCell]");
}
std::string describe(const Wall& wall) {
    return "[Wall " + pair(wall.fx, wall.fy, wall.tx, wall.ty) + "]";
}
std::string describe(const Teleporter& teleporter) {
    return "[Teleporter " + pair(teleporter.fx, teleporter.fy, teleporter.tx, teleporter.ty) + "]";
}
std::string describe(const Hidden& hidden) {
    return "[Hidden " + hidden.type + " at " + std::to_string(hidden.reference.x) + "," +
           std::to_string(hidden.reference.y) + "]";
}

// Runs the operation; an error is logged with the element instead of leaving it.
template <class E, class F> void guarded(const char* operation, const E& element, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        log().error(operation, e.what(), describe(element));
    } catch (...) {
        log().error(operation, "unknown error", describe(element));
    }
}

// Turns a null from a view-controller into an exception, so that the guarded operation around it
// stops there and logs the element.
template <class T> T& required(const std::shared_ptr<T>& made, const char* what) {
    if (!made)
        throw std::runtime_error(std::string("no ") + what + " made");
    return *made;
}

std::shared_ptr<rt::DisplayObjectContainer> makeLayer(const char* name, bool touchable) {
    auto layer = std::make_shared<rt::DisplayObjectContainer>();
    layer->setName(name);
    layer->setTouchable(touchable);
    return layer;
}

// Whatever lies in the gem layer without being a VGem sorts as if its layer were 0.
unsigned gemLayerOf(const rt::DisplayObject& view) {
    const auto* vgem = dynamic_cast<const VGem*>(&view);
    return vgem ? vgem->layer : 0;
}

// Strictly less, so views with equal layers count as equivalent and neither has to move past the
// other.
bool drawnBelow(const rt::DisplayObject& a, const rt::DisplayObject& b) {
    return gemLayerOf(a) < gemLayerOf(b);
}

// Null is accepted, since a view may come without a display.
void dropDisplay(const std::shared_ptr<rt::DisplayObject>& display) {
    if (display)
        display->removeFromParent(true);
}

} // namespace

// The mask starts as a 1 by 1 quad and clips nothing yet; maskOn places and sizes it before
// setting it.
VGridLayers::VGridLayers()
    : vmask(std::make_shared<rt::Quad>(1, 1)), layerMasked(makeLayer("layerMasked", true)),
      layerMaskless(makeLayer("layerMaskless", true)), layerCells(makeLayer("layerCells", true)),
      layerHidden(makeLayer("layerHidden", false)), layerLayers(makeLayer("layerLayers", false)),
      layerBackground(makeLayer("layerBackground", false)), layerGems(makeLayer("layerGems", false)),
      layerForeground(makeLayer("layerForeground", false)) {
    addChild(layerMasked);
    addChild(layerMaskless);
    for (const LayerPtr& layer : {layerCells, layerHidden, layerLayers, layerBackground, layerGems})
        layerMasked->addChild(layer);
    layerMaskless->addChild(layerForeground);
    frameListener_.frame = [this](double elapsed) { frame(elapsed); };
}

// The stored removers hold references to the grid's signals, so they may run only while the grid
// exists. After dispose the list is empty and nothing is left to do.
VGridLayers::~VGridLayers() {
    // The grid is only known alive while the game that owns it is held.
    if (game_ && game_->grid.get() == grid)
        unsubscribe();
}

// Both checks come before the first write, so a call that throws here leaves the stack unset and
// setup can be called again.
void VGridLayers::setup(const VGridData& data) {
    if (grid)
        throw std::logic_error("VGridLayers.setup: set up already");
    if (!data.grid || !data.vccell || !data.vcgem)
        throw std::logic_error("VGridLayers.setup: a grid and both view-controllers are required");
    game_ = data.game;
    grid = data.grid;
    vccell = data.vccell;
    vcgem = data.vcgem;
    vgame = data.vgame;

    // Cells go first: addLayer copies the tile's position, and addHidden looks its tiles up in
    // vcells. Empty places in the grid are skipped.
    for (const std::shared_ptr<Cell>& cell : grid->cells) {
        if (!cell)
            continue;
        std::shared_ptr<VCell> vcell = addCell(*cell);
        // A tile that could not be made gives null, and its layer is then left out as well.
        if (vcell && cell->layer)
            addLayer(*vcell, cell->layer);
    }
    for (const std::shared_ptr<Hidden>& shape : grid->hidden)
        addHidden(*shape);
    for (const std::shared_ptr<Wall>& wall : grid->walls)
        addWall(*wall);
    for (const std::shared_ptr<Teleporter>& teleporter : grid->teleporters)
        addTeleporter(*teleporter);
    for (const std::shared_ptr<Gem>& gem : grid->gems)
        addGem(*gem);

    // Connected only after the views are built; from here on the grid's changes arrive through the
    // same methods that setup has just called.
    subscribe(grid->signalGemAdded, &VGridLayers::addGem);
    subscribe(grid->signalGemRemoved, &VGridLayers::removeGem);
    subscribe(grid->signalGemChanged, &VGridLayers::changeGem);
    subscribe(grid->signalWallAdded, &VGridLayers::addWall);
    subscribe(grid->signalWallRemoved, &VGridLayers::removeWall);
    subscribe(grid->signalHiddenAdded, &VGridLayers::addHidden);
    subscribe(grid->signalHiddenRemoved, &VGridLayers::removeHidden);
    subscribe(grid->signalCellChanged, &VGridLayers::changeCell);
    subscribe(grid->signalTeleporterAdded, &VGridLayers::addTeleporter);
    subscribe(grid->signalTeleporterRemoved, &VGridLayers::removeTeleporter);
    // shared_from_this works only once a shared_ptr owns the object, so neither this nor subscribe
    // can be called from the constructor.
    frameListener_.listen(shared_from_this());
}

// The slot holds the stack weakly, so a signal does not keep it alive. Locking it for the call
// keeps the stack from being destroyed in the middle of a handler, and a null element is ignored.
template <class T> void VGridLayers::subscribe(rt::Signal<T*>& signal, void (VGridLayers::*handler)(T&)) {
    std::weak_ptr<VGridLayers> weak = std::static_pointer_cast<VGridLayers>(shared_from_this());
    const rt::SlotId id = signal.add([weak, handler](T* element) {
        if (auto self = weak.lock(); self && element)
            (self.get()->*handler)(*element);
    });
    // The signal is captured by reference, so this remover must run before the grid goes.
    unsubscribers_.push_back([&signal, id] { signal.remove(id); });
}

void VGridLayers::unsubscribe() {
    for (const std::function<void()>& remove : unsubscribers_)
        remove();
    // Emptying the list makes a second call harmless, as when the destructor follows dispose.
    unsubscribers_.clear();
}

// Signals and frames are cut first, so that no handler adds or moves a view while the stack is
// being taken down. The view-controllers' pointers are cleared only if they still name this
// window; one set by another board stays.
void VGridLayers::dispose() {
    unsubscribe();
    frameListener_.dispose();
    // The board is going: the gem plays find no views on it any more.
    if (vcgem && vgrid && vcgem->vgrid == vgrid)
        vcgem->vgrid = nullptr;
    if (vccell && vgrid && vccell->vgrid == vgrid)
        vccell->vgrid = nullptr;
    Container::dispose();
    // The maps share ownership of the views, so they are emptied only after the container has been
    // disposed of.
    vgems.clear();
    vcells.clear();
    vhidden.clear();
    vwalls.clear();
    vteleporters.clear();
}

// Reads the viewport and the sizes at the time of the call, so a later change needs another call.
// With a pitch of 72, a spacing of 2 and a margin of 30, a viewport at 9 that is 9 wide gives x =
// 648 - 2 - 30 = 616 and a width of 648 - 2 + 60 = 706. Before setup there is no grid and nothing
// happens.
void VGridLayers::maskOn() {
    if (!grid)
        return;
    const double pitch = VGrid::pitch();
    const double spacing = VGrid::CELL_SPACING;
    const double pad = VGrid::GRID_MASK_PADDING;
    const GridRect& viewport = grid->viewport;
    vmask->setPosition(viewport.x * pitch - spacing - pad, viewport.y * pitch - spacing - pad);
    vmask->readjustSize(viewport.width * pitch - spacing + 2 * pad, viewport.height * pitch - spacing + 2 * pad);
    layerMasked->setMask(vmask);
}

void VGridLayers::maskOff() {
    layerMasked->setMask(nullptr);
}

void VGridLayers::moveToLayer(const std::shared_ptr<rt::DisplayObject>& view, rt::DisplayObjectContainer& layer) {
    if (view && view->parent() != &layer)
        layer.addChild(view);
}

void VGridLayers::sortGemLayers() {
    layerGems->sortChildren(&drawnBelow);
}

// Each view is placed before its update, which can therefore count on the gem's current position.
// The loop walks vgems itself, so an update must not add or remove gem views. An exception ends
// the pass for this frame, and the next frame starts again from the first view.
void VGridLayers::frame(double elapsed) {
    try {
        for (const auto& entry : vgems) {
            VGem& view = *entry.second;
            view.updatePosition();
            if (view.isUpdateable)
                view.update(elapsed);
        }
    } catch (const std::exception& e) {
        log().error("frame:", e.what());
    }
}

void VGridLayers::addGem(Gem& gem) {
    guarded("addGem:", gem, [&] { addGemView(gem); });
}

void VGridLayers::removeGem(Gem& gem) {
    guarded("removeGem:", gem, [&] { removeGemView(gem); });
}

// Each half is guarded on its own, so the new view is still made when removing the old one fails
// or finds none.
void VGridLayers::changeGem(Gem& gem) {
    removeGem(gem);
    addGem(gem);
}

void VGridLayers::addGemView(Gem& gem) {
    // A second view of one gem would stay on the board for good: the newer one takes its place.
    if (vgems.count(&gem) != 0)
        removeGemView(gem);
    std::shared_ptr<VGem> view = vcgem->createVGem(gem, true);
    required(view, "gem view");
    // Given before the view joins the display list, so that it already knows its game and window
    // there.
    view->vgame = vgame;
    view->vgrid = vgrid;
    layerGems->addChild(view);
    try {
        sortGemLayers();
        vgems.emplace(&gem, view);
    } catch (...) {
        // If sorting or storing fails, the view leaves the display again; otherwise it would stay
        // on the board with no map entry to remove it by.
        view->removeFromParent(true);
        throw;
    }
}

void VGridLayers::removeGemView(Gem& gem) {
    const auto found = vgems.find(&gem);
    if (found == vgems.end()) {
        log().warn("removeGem: no vgem for", gem);
        return;
    }
    // Taken out of the map before recycling, so that the frame pass no longer sees the view and an
    // error while recycling leaves no stale entry.
    std::shared_ptr<VGem> view = std::move(found->second);
    vgems.erase(found);
    // A view that ends its own death animation recycles itself then.
    if (!view->isRemoveInProgress)
        vcgem->recycleVGem(view);
}

std::shared_ptr<VCell> VGridLayers::addCell(Cell& cell) {
    std::shared_ptr<VCell> made;
    guarded("addCell:", cell, [&] {
        std::shared_ptr<VCell> view = vccell->createVCell(cell);
        required(view, "cell view");
        // The new tile exists by now, so a failure to make it leaves the old one in place. The old
        // entry has to be erased because emplace does not overwrite an existing key.
        if (const auto old = vcells.find(&cell); old != vcells.end()) {
            // The layer's display is a child of layerLayers, not of the tile, and would stay on
            // the board if only the tile went.
            removeLayer(*old->second);
            old->second->removeFromParent(true);
            vcells.erase(old);
        }
        layerCells->addChild(view);
        vcells.emplace(&cell, view);
        // Set as the last step, so an error anywhere above makes the method return null.
        made = std::move(view);
    });
    return made;
}

void VGridLayers::changeCell(Cell& cell) {
    guarded("changeCell:", cell, [&] {
        const auto found = vcells.find(&cell);
        if (found == vcells.end()) {
            log().warn("changeCell: no vcell for", cell);
            return;
        }
        VCell& vcell = *found->second;
        // Compares the layer shown with the cell's present one. A replaced layer is removed here
        // and, with vlayer now null, added anew below; a layer that is gone is only removed; an
        // unchanged one keeps its view.
        if (vcell.vlayer && vcell.vlayer->layer != cell.layer)
            removeLayer(vcell);
        if (cell.layer && !vcell.vlayer)
            addLayer(vcell, cell.layer);
        // Comes last, so that the tile refreshes with its final layer view in place.
        vcell.update();
    });
}

void VGridLayers::addLayer(VCell& vcell, const std::shared_ptr<Layer>& layer) {
    guarded("addLayer:", vcell, [&] {
        if (!layer)
            return;
        std::shared_ptr<VLayer> view = vccell->createVLayer(layer);
        required(view, "layer view");
        // One layer view per cell: a replaced one leaves the board.
        removeLayer(vcell);
        // The display lies beside the tile in another layer, not inside it, so it needs the tile's
        // position copied. A view without a display is still stored, which lets changeCell compare
        // its layer.
        if (view->display) {
            view->display->setPosition(vcell.x(), vcell.y());
            layerLayers->addChild(view->display);
        }
        vcell.vlayer = std::move(view);
    });
}

void VGridLayers::removeLayer(VCell& vcell) {
    if (!vcell.vlayer)
        return;
    // The tile gives up the view before the display is dropped, so vlayer is null afterwards even
    // if dropping it throws.
    std::shared_ptr<VLayer> view = std::move(vcell.vlayer);
    vcell.vlayer.reset();
    guarded("removeLayer:", vcell, [&] { dropDisplay(view->display); });
}

void VGridLayers::addHidden(Hidden& hidden) {
    guarded("addHidden:", hidden, [&] {
        // A shape that already has a view keeps it, unlike walls and teleporters, whose views are
        // replaced.
        if (vhidden.count(&hidden) != 0)
            return;
        std::shared_ptr<VHidden> view = vccell->createVHidden(hidden);
        required(view, "hidden view");
        if (view->display) {
            // Where the reference cell's tile stands.
            const Cell* reference = grid->getCell(hidden.reference.x, hidden.reference.y);
            // A reference outside the known cells or without a tile falls through to the computed
            // centre of that coordinate.
            const auto tile = reference ? vcells.find(reference) : vcells.end();
            if (tile != vcells.end())
                view->display->setPosition(tile->second->x(), tile->second->y());
            else
                view->display->setPosition(VGrid::toPixels(hidden.reference.x), VGrid::toPixels(hidden.reference.y));
            layerHidden->addChild(view->display);
        }
        // All tiles the shape covers share one view; removeHidden later finds them by that
        // pointer.
        for (const Cell* cell : hidden.cells)
            if (const auto tile = vcells.find(cell); tile != vcells.end())
                tile->second->vhidden = view;
        vhidden.emplace(&hidden, std::move(view));
    });
}

void VGridLayers::removeHidden(Hidden& hidden) {
    guarded("removeHidden:", hidden, [&] {
        const auto found = vhidden.find(&hidden);
        if (found == vhidden.end())
            return;
        std::shared_ptr<VHidden> view = std::move(found->second);
        vhidden.erase(found);
        // Searches every tile for the view instead of reading the shape's cell list, so the result
        // does not depend on that list being unchanged since the shape was added.
        for (auto& [cell, vcell] : vcells)
            if (vcell->vhidden == view)
                vcell->vhidden.reset();
        dropDisplay(view->display);
    });
}

void VGridLayers::addWall(Wall& wall) {
    guarded("addWall:", wall, [&] {
        std::shared_ptr<VWall> view = vccell->createVWall(wall);
        required(view, "wall view");
        // Reached only once the new view is made, so a failure keeps the old wall on the board.
        if (const auto old = vwalls.find(&wall); old != vwalls.end()) {
            dropDisplay(old->second->display);
            vwalls.erase(old);
        }
        if (view->display) {
            view->display->setPosition(VGrid::toPixels(wall.x()), VGrid::toPixels(wall.y()));
            layerForeground->addChild(view->display);
        }
        vwalls.emplace(&wall, std::move(view));
    });
}

void VGridLayers::removeWall(Wall& wall) {
    guarded("removeWall:", wall, [&] {
        const auto found = vwalls.find(&wall);
        if (found == vwalls.end())
            return;
        std::shared_ptr<VWall> view = std::move(found->second);
        // The entry goes first, so the wall counts as removed even if dropping its display throws.
        vwalls.erase(found);
        dropDisplay(view->display);
    });
}

void VGridLayers::addTeleporter(Teleporter& teleporter) {
    guarded("addTeleporter:", teleporter, [&] {
        std::shared_ptr<VTeleporter> view = vccell->createVTeleporter(teleporter);
        required(view, "teleporter view");
        if (const auto old = vteleporters.find(&teleporter); old != vteleporters.end()) {
            for (const auto* display : {&old->second->entry, &old->second->exit, &old->second->link})
                dropDisplay(*display);
            vteleporters.erase(old);
        }
        // The mouths sit on the source cell's lower edge and the target cell's upper edge.
        const double entryX = VGrid::toPixels(teleporter.fx);
        // With cells of 70 and a spacing of 2, row 2 covers pixels 144 to 214, and toPixels(2.5) =
        // 180 + 35 = 215 falls in the gap just below it.
        const double entryY = VGrid::toPixels(teleporter.fy + 0.5);
        const double exitX = VGrid::toPixels(teleporter.tx);
        // Target row 0 gives toPixels(-0.5) = -36 + 35 = -1, just above the board.
        const double exitY = VGrid::toPixels(teleporter.ty - 0.5);
        if (view->link) {
            // The length is set while the link lies unrotated, so that its width is its own
            // length; only then is it turned towards the exit. An exit 300 right of and 400 below
            // the entry gives a length of 500 and an angle of about 53 degrees.
            view->link->setRotation(0);
            view->link->setPosition(entryX, entryY);
            orvane::Container::setWidth(*view->link, std::hypot(exitX - entryX, exitY - entryY));
            view->link->setRotation(std::atan2(exitY - entryY, exitX - entryX));
            layerBackground->addChild(view->link);
        }
        if (view->entry) {
            view->entry->setPosition(entryX, entryY);
            layerForeground->addChild(view->entry);
        }
        if (view->exit) {
            view->exit->setPosition(exitX, exitY);
            layerForeground->addChild(view->exit);
        }
        vteleporters.emplace(&teleporter, std::move(view));
    });
}

void VGridLayers::removeTeleporter(Teleporter& teleporter) {
    guarded("removeTeleporter:", teleporter, [&] {
        const auto found = vteleporters.find(&teleporter);
        if (found == vteleporters.end())
            return;
        std::shared_ptr<VTeleporter> view = std::move(found->second);
        vteleporters.erase(found);
        // The three displays hang in two different layers with no common parent of their own, so
        // each is dropped separately.
        dropDisplay(view->entry);
        dropDisplay(view->exit);
        dropDisplay(view->link);
    });
}

} // namespace match3
