#include "match3/model/game/cameras/CameraLayerSpread.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Layer.h"

namespace match3 {

bool CameraLayerSpread::isValid() const {
    return !pending({TYPE}).empty();
}

bool CameraLayerSpread::hasObjectives(const GridRect& area) const {
    // A layer that died leaves the cell bare again.
    return anyCell(area, [](const Cell& cell) { return cell.isEnabled && (!cell.layer || !cell.layer->isAlive); });
}

} // namespace match3
