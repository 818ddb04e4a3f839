// A swap of two neighbouring gems; b is null for a swap towards an empty cell.
#pragma once

#include "match3/model/game/moves/Move.h"

#include <array>

namespace match3 {

class MoveSwap : public Move {
public:
    // gems: a copy of `all` when given, else a and b.
    MoveSwap(std::uint32_t priority, Gem* a, Gem* b, const std::vector<Gem*>* all = nullptr);
    // Made again as the constructor makes it, keeping the lists' storage.
    void assign(std::uint32_t priority, Gem* a, Gem* b, const std::vector<Gem*>* all = nullptr);

    std::array<std::shared_ptr<Gem>, 2> swapped;

    // Both swapped gems stand on allowed cells; a swap with a missing gem is never inside.
    bool isInRestricted(const std::vector<Cell*>& cells) const override;
    const char* className() const override { return "MoveSwap"; }
};

} // namespace match3
