/*
 * Supplies the icon and the flying views for hidden shapes. A revealed shape gets a second view
 * from the run's VCCell, which flies from the place of the one on the tile and is recycled on
 * landing. Each flight counts as one unit.
 */
#include "match3/view/game/objectives/VObjectiveHidden.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/objectives/ObjectiveHidden.h"
#include "match3/view/game/cells/VCell.h"
#include "match3/view/game/cells/VHidden.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "runtime/display/Quad.h"

#include <algorithm>

namespace match3 {

VObjectiveHidden::VObjectiveHidden(CGameRun& crun) : VObjectiveCollect(crun) {
    flyAppearDuration = 0.8;
    flyAppearScale = 1.3;
}

// objectiveHidden must be set before the base setup, whose addDisplay call takes the shape type
// from it.
void VObjectiveHidden::setup(const VObjectiveData& data) {
    objectiveHidden = dynamic_cast<ObjectiveHidden*>(data.objective);
    VObjectiveCollect::setup(data);
}

void VObjectiveHidden::addDisplay() {
    if (display) {
        display->removeFromParent(true);
        display.reset();
    }
    const std::string type = objectiveHidden ? objectiveHidden->hiddenType : std::string();
    if (auto* m3 = m3theme())
        display = m3->createObjectiveHiddenDisplay(type);
    if (!display) {
        // The pivot at half of 60 centres the square on its position, as the layout of the icon
        // expects.
        auto square = std::make_shared<rt::Quad>(60, 60, 0x000000);
        square->setPivotX(30);
        square->setPivotY(30);
        display = square;
    }
    addChild(display);
}

std::shared_ptr<rt::Animatable> VObjectiveHidden::playCollect(Cell& cell) {
    auto* vccell = dynamic_cast<VCCell*>(crun->vccell.get());
    VCell* tile = vccell ? vccell->getVCellByCell(cell) : nullptr;
    // The shape and its view must still be on the tile, since the flight takes its starting point
    // from that view.
    if (!tile || !cell.hidden || !tile->vhidden || !tile->vhidden->display)
        return nullptr;
    std::shared_ptr<VHidden> ghost = vccell->createVHidden(*cell.hidden);
    if (!ghost || !ghost->display)
        return nullptr;
    addChild(ghost->display);
    const double across = std::max(ghost->display->width(), ghost->display->height());
    // Scales the longer side to 100: a shape of 250 by 200 gets 100 / 250 = 0.4. A view without
    // size keeps scale 1, which avoids dividing by zero. It is set before flyGhost because playFly
    // reads it when building the tweens.
    flyFinalScale = across > 0 ? displaySize / across : 1;
    return flyGhost(ghost->display, *tile->vhidden->display, 1, [vccell, ghost] { vccell->recycleVHidden(ghost); });
}

} // namespace match3
