/*
 * Joins the layer stack to the zoom manager that moves it, and decides which of two masks is in
 * force. setup keeps the record's pointers, has the stack build its views, sizes the window and
 * centres it on the viewport. centerAt trades the stack's mask for the window's own while a pan
 * runs, and panEnded trades them back.
 */
#include "match3/view/game/grids/VGrid.h"

#include "match3/model/game/Grid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/log/Log.h"
#include "orvane/scene/ZoomManager.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/Ease.h"

#include <stdexcept>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.view.game.grids.VGrid"));
    return log;
}

} // namespace

VGrid::VGrid(CGameRun& crun)
    : VGameContainer(crun), vgridLayers(std::make_shared<VGridLayers>()),
      zoomManager(std::make_unique<orvane::ZoomManager>(vgridLayers)), touchTarget(vgridLayers) {
    // Gem views copy this pointer as they are added, so it has to be set before the stack's setup.
    vgridLayers->vgrid = this;
    addChild(vgridLayers);
    // The player never pinches or drags the board; only the camera moves it.
    zoomManager->touchable = false;
    zoomManager->wheelEnabled = false;
    zoomManager->ease = rt::ease::easeInOutCubic;
    zoomManager->elastic = false;
    zoomManager->inertia = 0;
    // The target's and the window's rectangles are given, never measured.
    zoomManager->cacheBounds = true;
}

VGrid::~VGrid() = default;

void VGrid::setup(const VGridData& data) {
    if (grid)
        throw std::logic_error("VGrid.setup: set up already");
    if (!data.grid)
        throw std::logic_error("VGrid.setup: no grid");
    game = data.game;
    grid = data.grid;
    vgame = data.vgame;
    // The gem plays find their board views here.
    if (data.vcgem)
        data.vcgem->vgrid = this;
    if (data.vccell)
        data.vccell->vgrid = this;
    vgridLayers->setup(data);

    // No spacing follows the last cell: with cells of 70 and a spacing of 2, 9 cells take 9 * 72 -
    // 2 = 646 pixels.
    resize(pixelsOf(grid->viewX), pixelsOf(grid->viewY));
    const double pad = GRID_MASK_PADDING;
    vmaskAll = std::make_shared<rt::Quad>(w() + 2 * pad, h() + 2 * pad);
    vmaskAll->setPosition(-pad, -pad);
    vgridLayers->maskOn();

    zoomManager->updateTargetSize(rt::Rectangle{0, 0, pixelsOf(grid->cellsX), pixelsOf(grid->cellsY)});
    zoomManager->updateParentSize(rt::Rectangle{0, 0, w(), h()});
    const GridRect& viewport = grid->viewport;
    // A viewport at 9 that is 9 wide has its centre at 13.5. Time 0 moves at once and leaves the
    // stack's mask on.
    centerAt(viewport.x + viewport.width * 0.5, viewport.y + viewport.height * 0.5, 0);
}

// Answers for the whole window, edges included, before any child is asked, so gaps between views
// take touches too.
rt::DisplayObject* VGrid::hitTest(const rt::Point& local) {
    if (visible() && touchable() && local.x >= 0 && local.y >= 0 && local.x <= w() && local.y <= h())
        return touchTarget.get();
    return VGameContainer::hitTest(local);
}

std::shared_ptr<rt::Animatable> VGrid::centerAt(double cellX, double cellY, double time) {
    log().debug("centerAt:", cellX, cellY, time);
    const bool panning = time > 0;
    if (panning) {
        // The stack's mask is placed in board pixels and travels with the stack; vmaskAll is
        // placed in window pixels and stays put.
        setMask(vmaskAll);
        vgridLayers->maskOff();
    }
    std::shared_ptr<rt::Tween> pan =
        zoomManager->centerAt(toPixelsCellCorner(cellX), toPixelsCellCorner(cellY), 1, panning ? time : 0);
    if (!panning)
        return nullptr;
    if (!pan) {
        // Nothing to pan (no stack to move): the masks come back at once.
        panEnded();
        return nullptr;
    }
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    // The weak pointer is tested before this is used, so a pan that outlives the window does
    // nothing.
    orvane::TweenUtils::onComplete(pan, [weak, this] {
        if (!weak.expired())
            panEnded();
    });
    return pan;
}

void VGrid::panEnded() {
    setMask(nullptr);
    vgridLayers->maskOn();
}

VGem* VGrid::getVGemByGem(const Gem& gem) const {
    const auto found = vgridLayers->vgems.find(&gem);
    return found == vgridLayers->vgems.end() ? nullptr : found->second.get();
}

VCell* VGrid::getVCellByCell(const Cell& cell) const {
    const auto found = vgridLayers->vcells.find(&cell);
    return found == vgridLayers->vcells.end() ? nullptr : found->second.get();
}

VWall* VGrid::getVWallByWall(const Wall& wall) const {
    const auto found = vgridLayers->vwalls.find(&wall);
    return found == vgridLayers->vwalls.end() ? nullptr : found->second.get();
}

} // namespace match3
