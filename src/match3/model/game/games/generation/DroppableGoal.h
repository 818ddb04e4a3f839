// What a dropper reads of the droppable objective it serves: the goal's template gem and its
// counters. The droppable objective provides it.
#pragma once

namespace match3 {

class Gem;

class DroppableGoal {
public:
    virtual ~DroppableGoal() = default;

    virtual const Gem* goalGem() const = 0;
    virtual unsigned goalQuantity() const = 0;
    virtual unsigned goalCollected() const = 0;
};

} // namespace match3
