/*
 * Centres the viewport on the live gem with the greatest gridY among those matching any pending
 * drop goal. When no such gem is on the board the viewport is returned as it came.
 */
#include "match3/model/game/cameras/CameraDroppable.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/objectives/ObjectiveDroppable.h"

namespace match3 {

bool CameraDroppable::isValid() const {
    return !pending({TYPE}).empty();
}

GridRect& CameraDroppable::getViewport(GridRect& viewport) {
    const Grid& grid = *game->grid;
    const Gem* lowest = nullptr;
    for (Objective* objective : pending({TYPE})) {
        const auto* drop = dynamic_cast<const ObjectiveGem*>(objective);
        if (drop == nullptr || !drop->gem)
            continue;
        const std::string& match = drop->gem->type->match;
        // lowest carries over from one goal to the next, and the strict comparison keeps the first
        // gem found in a row.
        for (const auto& gem : grid.gems)
            if (gem->isAlive && gem->cell != nullptr && gem->type->match == match &&
                (lowest == nullptr || gem->cell->gridY > lowest->cell->gridY))
                lowest = gem.get();
    }
    if (lowest != nullptr) {
        // Signed, as the corner can be negative: gridX 1 with viewX 9 gives 1 - 4 = -3. Only the
        // position changes, not the size.
        viewport.x = static_cast<int>(lowest->cell->gridX) - static_cast<int>(grid.viewX >> 1);
        viewport.y = static_cast<int>(lowest->cell->gridY) - static_cast<int>(grid.viewY >> 1);
    }
    return viewport;
}

} // namespace match3
