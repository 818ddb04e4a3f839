/*
 * Supplies the icon and the flying views for layer objectives. Both are made by the run's VCCell
 * from a layer, the objective's for the icon and the cell's for a ghost, and are given back to it
 * after use. VObjectiveCollect does the counting, one unit a flight.
 */
#include "match3/view/game/objectives/VObjectiveLayer.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/objectives/ObjectiveLayer.h"
#include "match3/view/game/cells/VCell.h"
#include "match3/view/game/cells/VLayer.h"
#include "match3/viewcontroller/game/cells/VCCell.h"

namespace match3 {

namespace {

VCCell* vccellOf(CGameRun& crun) {
    return dynamic_cast<VCCell*>(crun.vccell.get());
}

} // namespace

// Cast first: the base setup calls addDisplay, which needs objectiveLayer to choose the icon.
void VObjectiveLayer::setup(const VObjectiveData& data) {
    objectiveLayer = dynamic_cast<ObjectiveLayer*>(data.objective);
    VObjectiveCollect::setup(data);
}

void VObjectiveLayer::addDisplay() {
    auto* vccell = vccellOf(*crun);
    if (vlayer && vccell) {
        // The old picture is taken off the item before its view is recycled, so that a reused view
        // doesn't still hang here.
        if (vlayer->display)
            vlayer->display->removeFromParent();
        vccell->recycleVLayer(vlayer);
    }
    vlayer.reset();
    if (vccell && objectiveLayer && objectiveLayer->layer)
        vlayer = vccell->createVLayer(objectiveLayer->layer);
    // A skin that draws nothing still needs a place for flights to land.
    display = vlayer && vlayer->display ? vlayer->display : std::make_shared<rt::DisplayObjectContainer>();
    addChild(display);
}

// Returns null, with nothing counted, once the cell has lost its layer. The flight starts from the
// tile itself, so the layer's own view on the board isn't needed.
std::shared_ptr<rt::Animatable> VObjectiveLayer::playCollect(Cell& cell) {
    auto* vccell = vccellOf(*crun);
    VCell* tile = vccell ? vccell->getVCellByCell(cell) : nullptr;
    if (!tile || !cell.layer)
        return nullptr;
    std::shared_ptr<VLayer> ghost = vccell->createVLayer(cell.layer);
    if (!ghost || !ghost->display)
        return nullptr;
    addChild(ghost->display);
    return flyGhost(ghost->display, *tile, 1, [vccell, ghost] { vccell->recycleVLayer(ghost); });
}

} // namespace match3
