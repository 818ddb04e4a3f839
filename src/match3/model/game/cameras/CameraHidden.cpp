/*
 * Applies while a hidden goal is pending, and picks out areas with a cell whose hidden shape is
 * alive and of the type the first such goal names.
 */
#include "match3/model/game/cameras/CameraHidden.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/objectives/ObjectiveHidden.h"

namespace match3 {

bool CameraHidden::isValid() const {
    return !pending({TYPE}).empty();
}

bool CameraHidden::hasObjectives(const GridRect& area) const {
    const ObjectiveList goals = pending({TYPE});
    // With no goal or another class here, no section qualifies and getViewport leaves the viewport
    // alone.
    const auto* goal = goals.empty() ? nullptr : dynamic_cast<const ObjectiveHidden*>(goals.front());
    if (goal == nullptr)
        return false;
    const std::string& hiddenType = goal->hiddenType;
    return anyCell(area, [&](const Cell& cell) {
        return cell.hidden != nullptr && cell.hidden->isAlive && cell.hidden->type == hiddenType;
    });
}

} // namespace match3
