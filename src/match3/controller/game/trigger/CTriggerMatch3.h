// The match-3 run's trigger controller: matches into deaths and power gems, combines and swaps
// of power gems, the move search over swaps and taps, and the shuffle.
#pragma once

#include "match3/controller/game/trigger/CTrigger.h"

#include <array>
#include <string>

namespace match3 {

class Death;
class MoveSwap;
class MoveTap;
class TriggerMatch;

class CTriggerMatch3 : public CTrigger {
public:
    using CTrigger::CTrigger;

    // At most this many attempts before a shuffle gives up.
    static constexpr unsigned SHUFFLE_ATTEMPTS_MAX = 300;
    // Redraws of a regenerated gem before any base rule of another colour is taken.
    static constexpr unsigned REGENERATE_DRAWS_MAX = 50;

    // Highest priority first.
    static bool movesSort(const std::shared_ptr<Move>& a, const std::shared_ptr<Move>& b);
    // Reused list of cells.
    CellList neighbours;

    // The move search tries the neighbour below, then the one to the right.
    static constexpr std::array<std::array<int, 2>, 2> SEARCH_OFFSETS{{{0, 1}, {1, 0}}};

    void processTriggered(Trigger& trigger) override;
    MoveList& findMoves(bool wholeGrid = false) override;
    void shuffle(const CellList& shuffleable, bool wholeGrid = false, bool canRegenerate = false) override;

    virtual void processTriggeredMatch(TriggerMatch& trigger);
    virtual void processTriggeredCombine(TriggerCombine& trigger);
    virtual void processTriggeredSwap(TriggerSwap& trigger);
    // Neighbours hit first, then the objectives told, then the gem killed; a dead gem is left.
    virtual void killByMatch3(Gem& gem, std::shared_ptr<Death> death);
    virtual void triggerNeighbourMatch3(Gem& neighbour, Gem& dying);
    // The whole match scores on its barycentre gem.
    virtual void regroupScores(TriggerMatch& trigger);

protected:
    // The gem a shuffle moves or replaces to break the match, or none; `shuffled` flags the
    // shuffled cells by cell index.
    Gem* pickShuffled(const TriggerMatch& trigger, const std::vector<char>& shuffled) const;
    Gem* pickPlaceholder(const TriggerMatch& trigger) const;
    // A gem of the same generation data with another colour; bounded.
    std::shared_ptr<Gem> regenerate(const Gem& old);

private:
    // The move search's moves, made again by the next search unless held elsewhere too.
    std::vector<std::shared_ptr<MoveSwap>> swapMoves_;
    std::vector<std::shared_ptr<MoveTap>> tapMoves_;
    // The gems of the match a candidate swap would make.
    std::vector<Gem*> taken_;
    // Per colour met by a search, where a gem of it brought in from each side could match.
    struct ColourSides {
        MatchIds::Id id = 0;
        std::array<Bitboard, 4> bySide;
    };
    std::vector<ColourSides> sides_;
    // What the search reads of each cell of the board, taken once per search, by cell index.
    struct Seen {
        bool swappable = false;
        bool hasSwapTrigger = false;
        bool hasTapTrigger = false;
        // The colour the gem's match finder looks for, and its kind's colour; NONE without.
        MatchIds::Id finds = 0;
        MatchIds::Id is = 0;
    };
    std::vector<Seen> seen_;
};

} // namespace match3
