/*
 * Keeps the tapped gem both as target and as the single entry of gems; assign sets the two
 * together, for construction and reuse alike.
 */
#include "match3/model/game/moves/MoveTap.h"

#include "match3/model/game/gems/Gem.h"

namespace match3 {

MoveTap::MoveTap(std::uint32_t priority, Gem& t) : Move(priority) {
    assign(priority, t);
}

void MoveTap::assign(std::uint32_t p, Gem& t) {
    priority = p;
    hold(target, &t);
    gems.resize(1);
    hold(gems[0], &t);
}

bool MoveTap::isInRestricted(const std::vector<Cell*>& cells) const {
    return cells.size() == 1 && target->cell != nullptr && cells.front() == target->cell;
}

} // namespace match3
