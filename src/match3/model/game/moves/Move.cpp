/*
 * Gives moves their defaults: no restriction to cells, and a text form in which an empty slot
 * leaves nothing between its commas.
 */
#include "match3/model/game/moves/Move.h"

#include "match3/model/game/gems/Gem.h"

namespace match3 {

bool Move::isInRestricted(const std::vector<Cell*>&) const {
    return true;
}

std::shared_ptr<Gem> Move::owned(Gem* gem) {
    // The gem must already be owned by a shared_ptr, or shared_from_this throws.
    return gem ? gem->shared_from_this() : nullptr;
}

std::string Move::toString() const {
    std::string list;
    for (std::size_t i = 0; i < gems.size(); ++i) {
        if (i > 0)
            list += ",";
        if (gems[i])
            list += gems[i]->toString();
    }
    return "[Move priority=" + std::to_string(priority) + " gems=" + list + "]";
}

} // namespace match3
