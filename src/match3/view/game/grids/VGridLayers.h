// The content of the board window: a view of every cell, layer, hidden shape, wall, teleporter
// and gem of the whole grid, at board pixel positions, in a fixed stack of display layers. It
// builds them all at set-up, then follows the grid's signals, places every gem view at its gem's
// model position each frame, keeps the gem views in draw-layer order and clips the masked layers
// to the viewport.
//
// The signal handlers run inside the rules' frame update and promise callbacks: none of the
// operations below lets an error out; it is logged with the element and the stack stays as it
// was before the operation.
#pragma once

#include "match3/view/game/grids/VGridData.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/FrameListener.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rt {
class Quad;
}

namespace match3 {

class Cell;
class Game;
class Gem;
class Grid;
class Hidden;
class Layer;
class Teleporter;
class VCCell;
class VCell;
class VCGem;
class VGame;
class VGem;
class VGrid;
class VHidden;
class VTeleporter;
class VWall;
class Wall;

class VGridLayers : public orvane::Container {
public:
    using LayerPtr = std::shared_ptr<rt::DisplayObjectContainer>;

    VGridLayers();
    ~VGridLayers() override;

    Grid* grid = nullptr;
    VCCell* vccell = nullptr;
    VCGem* vcgem = nullptr;
    VGame* vgame = nullptr;
    // Set by the window that holds the stack.
    VGrid* vgrid = nullptr;

    std::unordered_map<const Gem*, std::shared_ptr<VGem>> vgems;
    std::unordered_map<const Cell*, std::shared_ptr<VCell>> vcells;
    std::unordered_map<const Hidden*, std::shared_ptr<VHidden>> vhidden;
    std::unordered_map<const Wall*, std::shared_ptr<VWall>> vwalls;
    std::unordered_map<const Teleporter*, std::shared_ptr<VTeleporter>> vteleporters;

    // The viewport mask, sized by maskOn.
    const std::shared_ptr<rt::Quad> vmask;
    // The stack's two children, in this order; only the first is clipped to the viewport.
    const LayerPtr layerMasked;
    const LayerPtr layerMaskless;
    // Inside layerMasked, bottom to top; only the cells take touches.
    const LayerPtr layerCells;
    const LayerPtr layerHidden;
    const LayerPtr layerLayers;
    const LayerPtr layerBackground;
    const LayerPtr layerGems;
    // Inside layerMaskless: walls, teleporter mouths, gems moved to the front, board effects.
    const LayerPtr layerForeground;

    using Container::setup;
    // Builds every view of the grid in storage order (cells row by row, each with its layer, then
    // hidden shapes, walls, teleporters, gems), then follows the grid's signals and the frames.
    // Once only.
    void setup(const VGridData& data);
    void dispose() override;

    // Clips the masked layers to the grid's current viewport plus the margin.
    void maskOn();
    void maskOff();

    // Puts the view on top of one of the stack's layers, unless it is in that layer already.
    void moveToLayer(const std::shared_ptr<rt::DisplayObject>& view, rt::DisplayObjectContainer& layer);
    // Orders the gem layer by the views' layer, keeping the order of equal ones.
    void sortGemLayers();

    void addGem(Gem& gem);
    void removeGem(Gem& gem);
    // A fresh view of the gem's current kind.
    void changeGem(Gem& gem);
    // The new view, or null when it could not be made.
    std::shared_ptr<VCell> addCell(Cell& cell);
    // Brings the cell's layer view in line with the cell, then refreshes the tile.
    void changeCell(Cell& cell);
    void addLayer(VCell& vcell, const std::shared_ptr<Layer>& layer);
    void removeLayer(VCell& vcell);
    void addHidden(Hidden& hidden);
    void removeHidden(Hidden& hidden);
    void addWall(Wall& wall);
    void removeWall(Wall& wall);
    void addTeleporter(Teleporter& teleporter);
    void removeTeleporter(Teleporter& teleporter);

    // The per-frame pass: every gem view placed, and updated when it asks to be. Allocates nothing.
    void frame(double elapsed);

private:
    template <class T> void subscribe(rt::Signal<T*>& signal, void (VGridLayers::*handler)(T&));
    void unsubscribe();
    void addGemView(Gem& gem);
    void removeGemView(Gem& gem);

    std::shared_ptr<Game> game_;
    orvane::FrameListener frameListener_;
    std::vector<std::function<void()>> unsubscribers_;
};

} // namespace match3
