/*
 * Makes the views of cells, layers, hidden shapes, walls and teleporters, plays their animations,
 * and shows one selector on the chosen cell. Each view comes from an Instance method and is then
 * tied to its model object by the create method around it. The play methods go from model to view
 * through vgrid, and give null when there is nothing to play. The selector has a longer life:
 * playSelected loads its assets and makes it on first need, and playUnselected hides it, removes
 * it and unloads them, with generation_ telling a late load that its selection is over.
 */
#include "match3/viewcontroller/game/cells/VCCell.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/games/Game.h"
#include "match3/view/game/cells/VCell.h"
#include "match3/view/game/cells/VCellSelector.h"
#include "match3/view/game/cells/VCellTest.h"
#include "match3/view/game/cells/VHidden.h"
#include "match3/view/game/cells/VLayer.h"
#include "match3/view/game/cells/VTeleporter.h"
#include "match3/view/game/cells/VWall.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "orvane/promise/Deferred.h"
#include "orvane/utils/TweenUtils.h"

namespace match3 {

namespace {

using orvane::Promise;

// Settles when the animation completes; at once for none.
Promise<void> completionOf(const std::shared_ptr<rt::Animatable>& animation) {
    if (!animation)
        return Promise<void>::resolvedWith();
    orvane::Deferred<void> done;
    orvane::TweenUtils::onComplete(animation, [done] { done.resolve(); });
    return done.promise();
}

void dropDisplay(const std::shared_ptr<rt::DisplayObject>& display) {
    if (display)
        display->removeFromParent(true);
}

} // namespace

VCCell::VCCell(CGameRun& crun) : VCGameController<IVCCell>(crun) {}

VCCell::~VCCell() = default;

std::shared_ptr<CAssets> VCCell::assets() const {
    auto* app = dynamic_cast<CMain*>(crun->cmain);
    return app ? app->cassets : nullptr;
}

Promise<bool> VCCell::loadSelectorAssets() {
    // With no assets controller there is nothing to load, and true lets playSelected carry on.
    const std::shared_ptr<CAssets> registry = assets();
    return registry ? registry->loadBoosterCellSelector() : Promise<bool>::resolvedWith(true);
}

std::shared_ptr<VCell> VCCell::createVCell(Cell& cell) {
    std::shared_ptr<VCell> view = createVCellInstance(cell);
    // A null from createVCellInstance is passed on to the caller, who gets no view for the cell.
    if (view)
        view->setup(cell);
    return view;
}

std::shared_ptr<VCell> VCCell::createVCellInstance(Cell&) {
    return std::make_shared<VCellTest>(*crun);
}

std::shared_ptr<VLayer> VCCell::createVLayer(const std::shared_ptr<Layer>& layer) {
    std::shared_ptr<VLayer> view = createVLayerInstance(layer);
    if (view)
        view->layer = layer;
    return view;
}

// The engine's layer, hidden-shape, wall and teleporter views draw nothing yet.
std::shared_ptr<VLayer> VCCell::createVLayerInstance(const std::shared_ptr<Layer>&) {
    return std::make_shared<VLayer>(*crun);
}

// No pool is kept here: a recycled layer view has its display removed from its parent. The caller
// still holds the view itself.
void VCCell::recycleVLayer(const std::shared_ptr<VLayer>& vlayer) {
    if (vlayer)
        dropDisplay(vlayer->display);
}

std::shared_ptr<rt::Animatable> VCCell::playLayerAdd(Cell& cell) {
    VCell* vcell = getVCellByCell(cell);
    if (!vcell || !cell.layer || !vgrid)
        return nullptr;
    // Comes before the read of vlayer below, so that a layer view put on the cell by this call is
    // the one whose add animation plays.
    vgrid->vgridLayers->addLayer(*vcell, cell.layer);
    return vcell->vlayer ? vcell->vlayer->playAdd() : nullptr;
}

// Null means nothing to play: no board yet, no view for the cell, or no layer view on it. The two
// death plays below follow the same rule.
std::shared_ptr<rt::Animatable> VCCell::playLayerPeel(Cell& cell) {
    VCell* vcell = getVCellByCell(cell);
    return vcell && vcell->vlayer ? vcell->vlayer->playPeel() : nullptr;
}

// The view gets the plain address of its model object, which does not keep it alive; walls and
// teleporters are tied the same way, while a layer is handed over as a shared pointer.
std::shared_ptr<VHidden> VCCell::createVHidden(Hidden& hidden) {
    std::shared_ptr<VHidden> view = createVHiddenInstance(hidden);
    if (view)
        view->hidden = &hidden;
    return view;
}

std::shared_ptr<VHidden> VCCell::createVHiddenInstance(Hidden&) {
    return std::make_shared<VHidden>(*crun);
}

void VCCell::recycleVHidden(const std::shared_ptr<VHidden>& vhidden) {
    if (vhidden)
        dropDisplay(vhidden->display);
}

std::shared_ptr<rt::Animatable> VCCell::playLayerDeath(Cell& cell) {
    VCell* vcell = getVCellByCell(cell);
    return vcell && vcell->vlayer ? vcell->vlayer->playDeath() : nullptr;
}

std::shared_ptr<rt::Animatable> VCCell::playHiddenDeath(Cell& cell) {
    VCell* vcell = getVCellByCell(cell);
    return vcell && vcell->vhidden ? vcell->vhidden->playDeath() : nullptr;
}

std::shared_ptr<VWall> VCCell::createVWall(Wall& wall) {
    std::shared_ptr<VWall> view = createVWallInstance(wall);
    if (view)
        view->wall = &wall;
    return view;
}

std::shared_ptr<VWall> VCCell::createVWallInstance(Wall&) {
    return std::make_shared<VWall>(*crun);
}

std::shared_ptr<rt::Animatable> VCCell::playWallBreak(Wall& wall) {
    VWall* view = getVWallByWall(wall);
    return view ? view->playBreak() : nullptr;
}

// Walls are looked up on the board, so before vgrid is set each wall counts as having no view, and
// playWallBreak gives null.
VWall* VCCell::getVWallByWall(const Wall& wall) const {
    return vgrid ? vgrid->getVWallByWall(wall) : nullptr;
}

std::shared_ptr<VTeleporter> VCCell::createVTeleporter(Teleporter& teleporter) {
    std::shared_ptr<VTeleporter> view = createVTeleporterInstance(teleporter);
    if (view)
        view->teleporter = &teleporter;
    return view;
}

std::shared_ptr<VTeleporter> VCCell::createVTeleporterInstance(Teleporter&) {
    return std::make_shared<VTeleporter>(*crun);
}

VCell* VCCell::getVCellByCell(const Cell& cell) const {
    return vgrid ? vgrid->getVCellByCell(cell) : nullptr;
}

std::shared_ptr<VCellSelector> VCCell::createVCellSelector() {
    return std::make_shared<VCellSelector>(*crun);
}

// Needs an existing vcellSelector, which both calls in playSelected make sure of. The cell and
// mode are set before playShow, so the appearance starts from the new target.
Promise<void> VCCell::showSelector(Cell& cell, unsigned mode) {
    vcellSelector->cell = &cell;
    vcellSelector->mode = mode;
    return completionOf(vcellSelector->playShow());
}

Promise<void> VCCell::playSelected(Cell& cell, unsigned mode) {
    // A selector that already exists is pointed at the new cell directly, without another load.
    if (vcellSelector)
        return showSelector(cell, mode);
    Promise<bool> loaded = loadSelectorAssets();
    std::weak_ptr<int> life = life_;
    // The continuation keeps a plain pointer, so the cell must still exist when the load ends.
    Cell* selected = &cell;
    // The count at the time of the request; playUnselected raises it. Say a selection starts at 0,
    // is unselected (1), and another starts at 1: when the loads end, the first finds 0 against 1
    // and shows nothing, while the second matches and appears.
    const std::uint64_t generation = generation_;
    return loaded.then([this, life, selected, mode, generation](bool ok) -> Promise<void> {
        if (life.expired())
            return Promise<void>::rejectedWith("cancelled");
        if (!ok)
            return Promise<void>::rejectedWith("playSelected: the selector's assets did not load");
        // Unselected while loading: this appearance is dropped.
        if (generation != generation_)
            return Promise<void>::resolvedWith();
        if (!vgrid)
            return Promise<void>::rejectedWith("playSelected: no board");
        // Two selections may both be loading before a selector exists. The first to finish makes
        // it and adds it to the foreground layer; the other finds it here and just sets it up
        // again.
        if (!vcellSelector) {
            vcellSelector = createVCellSelector();
            if (!vcellSelector)
                return Promise<void>::rejectedWith("playSelected: no selector made");
            vgrid->vgridLayers->layerForeground->addChild(vcellSelector);
        }
        vcellSelector->setup(vgrid, selected, mode);
        return showSelector(*selected, mode);
    });
}

Promise<void> VCCell::playHideSelected() {
    if (!vcellSelector)
        return Promise<void>::resolvedWith();
    return completionOf(vcellSelector->playHide());
}

Promise<void> VCCell::playUnselected() {
    // Raised even when there is no selector, because that is the state during a load, and the
    // raise is what stops the pending appearance.
    ++generation_;
    if (!vcellSelector)
        return Promise<void>::resolvedWith();
    std::weak_ptr<int> life = life_;
    // Kept by its own pointer, so the continuation removes the selector that was hidden, whatever
    // the field holds by then.
    const std::shared_ptr<VCellSelector> hiding = vcellSelector;
    return playHideSelected().then([this, life, hiding] {
        if (life.expired())
            return;
        hiding->removeFromParent(true);
        // When two calls overlap, the second finds the field already reset, so the assets are
        // unloaded once and not twice.
        if (vcellSelector == hiding) {
            vcellSelector.reset();
            if (const std::shared_ptr<CAssets> registry = assets())
                registry->unloadBoosterCellSelector();
        }
    });
}

} // namespace match3
