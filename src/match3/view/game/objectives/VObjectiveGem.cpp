/*
 * Supplies the gem icon and the gem ghosts for a collect objective. Views come from the run's
 * VCGem and go back to it: the icon when it is rebuilt, a ghost when its flight lands. The
 * counting, label and tick stay with VObjectiveCollect.
 */
#include "match3/view/game/objectives/VObjectiveGem.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/objectives/ObjectiveGem.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/viewcontroller/game/gems/VCGem.h"

namespace match3 {

namespace {

VCGem* vcgemOf(CGameRun& crun) {
    return dynamic_cast<VCGem*>(crun.vcgem.get());
}

} // namespace

// The cast comes before the base setup, which calls addDisplay, and that reads objectiveGem.
void VObjectiveGem::setup(const VObjectiveData& data) {
    objectiveGem = dynamic_cast<ObjectiveGem*>(data.objective);
    VObjectiveCollect::setup(data);
}

void VObjectiveGem::addDisplay() {
    auto* vcgem = vcgemOf(*crun);
    if (display) {
        display->removeFromParent();
        if (auto old = std::dynamic_pointer_cast<VGem>(display); old && vcgem)
            vcgem->recycleVGem(old);
        display.reset();
    }
    if (vcgem && objectiveGem && objectiveGem->gem)
        display = vcgem->createVGem(*objectiveGem->gem, false, false);
    // An empty container stands in when no gem view can be made, because flyGhost dereferences
    // display.
    if (!display)
        display = std::make_shared<rt::DisplayObjectContainer>();
    addChild(display);
}

// Has to run while the cell still holds the gem and its view is on the grid; otherwise it returns
// null and nothing is counted.
std::shared_ptr<rt::Animatable> VObjectiveGem::playCollect(Cell& cell) {
    auto* vcgem = vcgemOf(*crun);
    if (!vcgem || !cell.gem)
        return nullptr;
    VGem* onBoard = vcgem->findVGemOnGrid(*cell.gem);
    if (!onBoard)
        return nullptr;
    std::shared_ptr<VGem> ghost = onBoard->createObjectiveGhost();
    if (!ghost)
        return nullptr;
    // Above the items of the row.
    rt::DisplayObjectContainer* space = parent() ? parent() : this;
    space->addChild(ghost);
    // One ghost can carry several units: a gem of quantity 3 lowers the count by 3 when it lands.
    const auto units = static_cast<std::int32_t>(cell.gem->quantity);
    // The ghost shows the dying gem, whose model the board lets go before the flight lands: held
    // here until the ghost is given back.
    std::shared_ptr<Gem> shown = cell.gem;
    auto flight =
        flyGhost(ghost, onBoard->objectiveFrom(), units, [vcgem, ghost, shown] { vcgem->recycleVGem(ghost); });
    ghost->playObjectiveCollected();
    return flight;
}

} // namespace match3
