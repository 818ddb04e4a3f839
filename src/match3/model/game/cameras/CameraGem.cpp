/*
 * Applies while a gem or drop goal is pending, and tells the section walk which areas still hold
 * live gems that the goal accepts.
 */
#include "match3/model/game/cameras/CameraGem.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/cameras/CameraDroppable.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/objectives/ObjectiveGem.h"

namespace match3 {

bool CameraGem::isValid() const {
    return !pending({TYPE, CameraDroppable::TYPE}).empty();
}

bool CameraGem::hasObjectives(const GridRect& area) const {
    const ObjectiveList goals = pending({TYPE, CameraDroppable::TYPE});
    // Only the first pending goal counts; if it is not an ObjectiveGem, no section qualifies and
    // the viewport stays put.
    const auto* goal = goals.empty() ? nullptr : dynamic_cast<const ObjectiveGem*>(goals.front());
    if (goal == nullptr)
        return false;
    return anyCell(area,
                   [&](const Cell& cell) { return cell.gem && cell.gem->isAlive && goal->isEligibleGem(*cell.gem); });
}

} // namespace match3
