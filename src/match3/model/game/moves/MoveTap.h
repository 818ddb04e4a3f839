// A tap on a power gem or a chest.
#pragma once

#include "match3/model/game/moves/Move.h"

namespace match3 {

class MoveTap : public Move {
public:
    MoveTap(std::uint32_t priority, Gem& target);
    // Made again as the constructor makes it, keeping the list's storage.
    void assign(std::uint32_t priority, Gem& target);

    std::shared_ptr<Gem> target;

    // Exactly one allowed cell, and it is the target's.
    bool isInRestricted(const std::vector<Cell*>& cells) const override;
    const char* className() const override { return "MoveTap"; }
};

} // namespace match3
