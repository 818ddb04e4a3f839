/*
 * Fills a swap's two slots and its gem list, and tests the swap against the allowed cells.
 * Construction goes through assign too, so an existing move can be refilled for another pair,
 * leaving alone the slots that already hold the right gem.
 */
#include "match3/model/game/moves/MoveSwap.h"

#include "match3/model/game/gems/Gem.h"

#include <algorithm>

namespace match3 {

MoveSwap::MoveSwap(std::uint32_t priority, Gem* a, Gem* b, const std::vector<Gem*>* all) : Move(priority) {
    assign(priority, a, b, all);
}

void MoveSwap::assign(std::uint32_t p, Gem* a, Gem* b, const std::vector<Gem*>* all) {
    priority = p;
    hold(swapped[0], a);
    hold(swapped[1], b);
    if (all) {
        gems.resize(all->size());
        for (std::size_t i = 0; i < all->size(); ++i)
            hold(gems[i], (*all)[i]);
    } else {
        // Sized to the gems present, so with b null the list gets one entry and no empty slot.
        gems.resize(static_cast<std::size_t>(a != nullptr) + static_cast<std::size_t>(b != nullptr));
        std::size_t i = 0;
        for (const auto& g : swapped)
            if (g)
                hold(gems[i++], g.get());
    }
}

bool MoveSwap::isInRestricted(const std::vector<Cell*>& cells) const {
    return std::all_of(swapped.begin(), swapped.end(), [&](const auto& g) {
        return g && g->cell && std::find(cells.begin(), cells.end(), g->cell) != cells.end();
    });
}

} // namespace match3
