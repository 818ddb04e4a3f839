/*
 * Applies while a layer or spread goal is pending, and picks out areas where a live layer has the
 * same match as the layer of the first such goal.
 */
#include "match3/model/game/cameras/CameraLayer.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/cameras/CameraLayerSpread.h"
#include "match3/model/game/objectives/ObjectiveLayer.h"

namespace match3 {

bool CameraLayer::isValid() const {
    return !pending({TYPE, CameraLayerSpread::TYPE}).empty();
}

bool CameraLayer::hasObjectives(const GridRect& area) const {
    const ObjectiveList goals = pending({TYPE, CameraLayerSpread::TYPE});
    // Later goals wait until this one succeeds. A goal without a layer gives nothing to compare,
    // so no section qualifies.
    const auto* goal = goals.empty() ? nullptr : dynamic_cast<const ObjectiveLayer*>(goals.front());
    if (goal == nullptr || !goal->layer)
        return false;
    const std::string& match = goal->layer->match;
    return anyCell(area,
                   [&](const Cell& cell) { return cell.layer && cell.layer->isAlive && cell.layer->match == match; });
}

} // namespace match3
