// The match finder of one gem: looks at most two cells each way and at one diagonal, decides
// whether a match exists and sorts its shape into one of seven classes, which decide the power
// gem the match leaves. The arms are measured first; the lists of gems taken are filled only
// when the match fires. It allocates nothing once warm.
#pragma once

#include "match3/model/game/gems/types/MatchIds.h"
#include "match3/model/game/triggers/Trigger.h"

#include <array>
#include <string>
#include <vector>

namespace match3 {

class Cell;

class TriggerMatch : public Trigger {
public:
    static constexpr unsigned MATCH_3 = 0;
    static constexpr unsigned MATCH_4_SQUARE = 1;
    static constexpr unsigned MATCH_4_LINE_HORIZONTAL = 2;
    static constexpr unsigned MATCH_4_LINE_VERTICAL = 3;
    static constexpr unsigned MATCH_5_L = 4;
    static constexpr unsigned MATCH_5_T = 5;
    static constexpr unsigned MATCH_5_LINE = 6;

    // The gems found in one direction, nearest first.
    class Arm {
    public:
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        Gem* operator[](std::size_t i) const { return gems_[i]; }
        Gem* const* begin() const { return gems_.data(); }
        Gem* const* end() const { return gems_.data() + size_; }
        void clear() { size_ = 0; }
        void push(Gem* gem) { gems_[size_++] = gem; }

    private:
        std::array<Gem*, 2> gems_{};
        std::size_t size_ = 0;
    };

    // An empty match takes the gem's own colour; a match wrapper passes its inner gem's.
    explicit TriggerMatch(Gem& gem, std::string match = {}, bool isRestrictive = false);

    // Set once, when the trigger is made: matchId is taken from it then.
    std::string match;
    const MatchIds::Id matchId;
    unsigned matchType = MATCH_3;
    // Up, right, down, left.
    std::array<Arm, 4> matchingDirections;
    // The diagonal partner closing a 2 × 2 square.
    Gem* matchingSquare = nullptr;
    // Every gem the match takes besides the own gem: the arms up, right, down and left, then
    // the square's partner. Empty unless fired.
    std::vector<Gem*> matchingWith;
    // The own gem, then matchingWith; filled only when fired.
    std::vector<Gem*> matchingFull;
    const bool isRestrictive;

    // Searches the viewport, or the whole board when wholeGrid.
    bool check(bool wholeGrid = false);
    // What check would find with the own gem in `target` and `other` (null: none) in the own
    // gem's cell, as a swap of the two would leave them, without changing the board or this
    // trigger: false when no match would fire, else the priority and every gem the match
    // would take, the own gem first.
    bool checkSwapped(const Cell& target, Gem* other, bool wholeGrid, unsigned& priorityOut,
                      std::vector<Gem*>& gemsOut) const;
    // Every gem taken is still alive.
    bool isValid() const override;
    // The gem that collects the match's score.
    Gem* getBarycenter() const;

    const char* className() const override { return "TriggerMatch"; }
    std::string toString() const override;

private:
    static constexpr int DIRECTION_UP = 0;
    static constexpr int DIRECTION_RIGHT = 1;
    static constexpr int DIRECTION_DOWN = 2;
    static constexpr int DIRECTION_LEFT = 3;
    static constexpr int DIRECTIONS_MAX = 4;
    static constexpr int DX[DIRECTIONS_MAX] = {0, 1, 0, -1};
    static constexpr int DY[DIRECTIONS_MAX] = {-1, 0, 1, 0};

    using Arms = std::array<Arm, DIRECTIONS_MAX>;
    // The arms and the square's partner seen from (x0, y0); gemAt(x, y) gives each cell's gem.
    template <class GemAt> void measure(int x0, int y0, GemAt&& gemAt, Arms& arms, Gem*& square) const;
    // The own gem may match at all: alive, settled, not in a swap, on a board, of a colour.
    bool canFire() const;
    bool isPartner(const Gem* gem) const;
    static bool fires(const Arms& arms, const Gem* square);
    static unsigned classify(const Arms& arms, const Gem* square);
    // The gems taken besides the own gem, in the order of matchingWith.
    static void collect(const Arms& arms, Gem* square, std::vector<Gem*>& out);
};

} // namespace match3
