// A candidate player move found by the move search; the hint picks by priority.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace match3 {

class Cell;
class Gem;

class Move {
public:
    explicit Move(std::uint32_t priority) : priority(priority) {}
    virtual ~Move() = default;
    Move(const Move&) = delete;
    Move& operator=(const Move&) = delete;

    std::uint32_t priority;
    // Every gem the move involves.
    std::vector<std::shared_ptr<Gem>> gems;

    // Whether the move stays inside the cells a tutorial allows.
    virtual bool isInRestricted(const std::vector<Cell*>& cells) const;
    virtual const char* className() const { return "Move"; }
    std::string toString() const;

protected:
    static std::shared_ptr<Gem> owned(Gem* gem);
    // Makes the slot hold the gem; one holding it already is left as it is.
    static void hold(std::shared_ptr<Gem>& slot, Gem* gem) {
        if (slot.get() != gem)
            slot = owned(gem);
    }
};

} // namespace match3
