// The board window: exactly as large as the grid's viewport, with the layer stack of the whole
// grid inside, panned so that the viewport fills the window. Every touch inside the window goes
// to the layer stack, whose own coordinates are board pixels. During a pan the window is clipped
// to itself plus a margin instead of the stack clipping to the viewport.
//
// The board geometry lives here too: class-wide sizes read at every use, and pure conversions
// between cell coordinates (fractional ones too) and board pixels.
#pragma once

#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/IVGrid.h"
#include "match3/view/game/VGameContainer.h"
#include "match3/view/game/grids/VGridData.h"

#include <cmath>
#include <memory>

namespace orvane {
class ZoomManager;
}
namespace rt {
class Quad;
}

namespace match3 {

class Cell;
class Game;
class Gem;
class Grid;
class VCell;
class VGame;
class VGem;
class VGridLayers;
class VWall;
class Wall;

class VGrid : public VGameContainer, public IVGrid {
public:
    // The same sizes as the input controllers': writing either writes both.
    static inline double& CELL_SIZE = BoardGeometry::CELL_SIZE;
    static inline double& CELL_SPACING = BoardGeometry::CELL_SPACING;
    // The margin the masks add around the shown cells.
    static inline double GRID_MASK_PADDING = 30;

    static double pitch() { return CELL_SIZE + CELL_SPACING; }
    // The cell index under a pixel.
    static int fromPixels(double x) { return static_cast<int>(std::floor(x / pitch())); }
    static double fromPixelsFloat(double x) { return x / pitch(); }
    // The pixel centre of a cell coordinate.
    static double toPixels(double gridX) { return gridX * pitch() + std::floor(CELL_SIZE / 2); }
    static double toPixelsCellCorner(double gridX) { return gridX * pitch(); }
    // The width of n cells side by side.
    static double pixelsOf(double n) { return n * pitch() - CELL_SPACING; }

    explicit VGrid(CGameRun& crun);
    ~VGrid() override;

    std::shared_ptr<Game> game;
    Grid* grid = nullptr;
    VGame* vgame = nullptr;
    const std::shared_ptr<VGridLayers> vgridLayers;
    std::shared_ptr<rt::Quad> vmaskAll;
    const std::unique_ptr<orvane::ZoomManager> zoomManager;
    // Receives every touch inside the window: the layer stack.
    const std::shared_ptr<rt::DisplayObject> touchTarget;

    using VGameContainer::setup;
    // Sets the layer stack up with the same record, sizes the window to the viewport and shows the
    // viewport at once. Once only.
    void setup(const VGridData& data);

    rt::DisplayObject* hitTest(const rt::Point& local) override;

    // Pans so that the cell point is in the window's centre over `time` seconds, at once for 0;
    // the pan tween, or null when at once.
    std::shared_ptr<rt::Animatable> centerAt(double cellX, double cellY, double time = 1) override;

    VGem* getVGemByGem(const Gem& gem) const;
    VCell* getVCellByCell(const Cell& cell) const;
    VWall* getVWallByWall(const Wall& wall) const;

private:
    void panEnded();
};

} // namespace match3
