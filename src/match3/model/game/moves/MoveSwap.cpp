#include "match3/model/game/moves/MoveSwap.h"

#include "match3/model/game/gems/Gem.h"

#include <algorithm>

namespace match3 {

MoveSwap::MoveSwap(std::uint32_t priority, Gem* a, Gem* b, const std::vector<Gem*>* all) : Move(priority) {
    assign(priority, a, b, all);
}

void MoveSwap::assign(std::uint32_t p, Gem* a, Gem* b, const std::vector<Gem*>* all) {
    priority = p;
    swapped = {owned(a), owned(b)};
    gems.clear();
    if (all) {
        for (Gem* g : *all)
            gems.push_back(owned(g));
    } else {
        for (const auto& g : swapped)
            if (g)
                gems.push_back(g);
    }
}

bool MoveSwap::isInRestricted(const std::vector<Cell*>& cells) const {
    return std::all_of(swapped.begin(), swapped.end(), [&](const auto& g) {
        return g && g->cell && std::find(cells.begin(), cells.end(), g->cell) != cells.end();
    });
}

} // namespace match3
