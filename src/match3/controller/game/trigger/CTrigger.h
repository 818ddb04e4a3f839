// The trigger controller of a run: the per-frame scan for fired triggers and their resolution,
// the move search and shuffle entry points that keep the board playable, and the end-of-level
// bonus that spends the moves left and sets off every power gem.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "match3/model/game/Bitboard.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/GridRect.h"
#include "orvane/promise/Promise.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace match3 {

class Cell;
class Game;
class Gem;
class Move;
class Trigger;
class TriggerCombine;
class TriggerSwap;

class CTrigger : public CGameController {
public:
    using TriggerList = std::vector<Trigger*>;
    using MoveList = std::vector<std::shared_ptr<Move>>;
    using CellList = std::vector<Cell*>;

    using CGameController::CGameController;
    ~CTrigger() override;

    // Watches the board's changes: a scan of the viewport looks again only at the cells
    // changed since the last one, those a match through them reaches, and those that fired.
    void init() override;

    // A shuffle is being played: the scan pauses and the fall does not go idle.
    bool isShuffling = false;
    // The scan's clock and period (s).
    double timeMatch = 0;
    double tickMatch = 0.01;
    // Reused by each scan.
    TriggerList triggers;
    // The last move search, best first.
    MoveList moves;
    // Attempts the last shuffle made, the one that failed included.
    unsigned shuffleAttempts = 0;
    // Each scan of the viewport is compared with one over every cell, and a difference throws
    // std::logic_error: for the tests of the change tracking.
    bool checkScans = false;

    // Highest priority first; equal priorities compare equal.
    static bool triggersSort(const Trigger* a, const Trigger* b);

    // At most one scan per frame, every tickMatch, unless shuffling.
    virtual void update(double elapsed);
    // One scan; processes what it finds; true when something was found.
    virtual bool checkTriggeredAutonomous();
    // Each appends the fired triggers to the list and returns it. Rows top to bottom, cells left
    // to right, over the viewport or the whole board. A match is judged only where the board's
    // colour bitboards show one could stand.
    virtual TriggerList& findTriggeredByMatch(TriggerList& list, bool wholeGrid = false);
    virtual TriggerList& findTriggeredBySelf(TriggerList& list, bool wholeGrid = false);
    // Exit cells of the whole board.
    virtual TriggerList& findTriggeredByCell(TriggerList& list);
    // The first cell's gem tested against the second, then the other way round.
    virtual TriggerCombine* findTriggeredByCombine(Cell& a, Cell& b);
    virtual TriggerSwap* findTriggeredBySwap(Cell& a, Cell& b);
    // Sorts the list and resolves each trigger still fired and valid. The gems of the list are
    // kept alive until it is done, so a trigger whose gem went meanwhile is skipped safely.
    virtual void processTriggeredList(TriggerList& list);
    // Here every trigger kills its gem with a plain death.
    virtual void processTriggered(Trigger& trigger);
    // Here no move is ever found.
    virtual MoveList& findMoves(bool wholeGrid = false);
    // At level set-up, outside editor mode: no move or a standing match shuffles the level's
    // randomly filled cells.
    virtual void ensureMovesStart();
    // No move in the viewport: an animated shuffle; resolves when it is over.
    virtual orvane::Promise<bool> ensureMovesAvailable();
    virtual void logMoves() {}
    // Enabled, open cells with a gem the gem controller may shuffle.
    virtual CellList getShuffleableCells(bool wholeGrid = false);
    // Rearranges the gems of the cells; throws std::runtime_error when it cannot ("shuffle: ...").
    virtual void shuffle(const CellList&, bool /*wholeGrid*/ = false, bool /*canRegenerate*/ = false) {}
    // The idle chain's shuffle check.
    virtual orvane::Promise<bool> onIdle();
    // The end-of-level bonus; resolves when nothing more goes off.
    virtual orvane::Promise<void> expendMovesAndPowerful();
    // Moves left turned into line gems; fails with "cancelled" when none was given.
    virtual orvane::Promise<bool> expendLimit();
    // Sets off every power gem of the board; false when there was none.
    virtual bool triggerPowerful();

    // Adds to `into` an owner of every gem the trigger names (its own, and those it matches,
    // combines or swaps with) that is still owned: what its processing reads, alive or dead.
    static void holdGems(const Trigger& trigger, std::vector<std::shared_ptr<Gem>>& into);

protected:
    // Keeps the trigger's gems alive until the outermost processing call returns: with views
    // that do not animate, a gem killed by an earlier trigger leaves the board at once.
    void keep(const Trigger& trigger);

    // What trigger processing tells the objectives controller (the combo flag).
    virtual void onObjectivesTriggerMatch(Cell& cell);
    virtual void onObjectivesProcessedTriggeredComplete();
    // The limit objective gives up to `most` of its moves left and takes them off; none without
    // a limit objective.
    virtual std::optional<unsigned> expendObjectiveLimit(unsigned most);
    // Live ordinary gems of the viewport that can move and are not moving.
    virtual std::vector<std::shared_ptr<Gem>> getRandomGems();
    // Whole-board match scans of the shuffle and the start check use this list.
    TriggerList scratch;
    // While one lives, the gems kept are held; the outermost one lets them go.
    class Processing {
    public:
        explicit Processing(CTrigger& owner) : owner_(owner) { ++owner_.processingDepth_; }
        ~Processing() {
            if (--owner_.processingDepth_ == 0)
                owner_.kept_.clear();
        }
        Processing(const Processing&) = delete;
        Processing& operator=(const Processing&) = delete;

    private:
        CTrigger& owner_;
    };

private:
    // Where the pre-filter lets a gem of one colour through, each row worked out when the
    // current match scan first asks about it: the board does not change while the scan runs.
    struct MatchRows {
        MatchIds::Id id = 0;
        // Null when no gem has had the colour.
        const Bitboard* colour = nullptr;
        // Bit y: row y is worked out.
        Bitboard::Row known = 0;
        std::array<Bitboard::Row, Bitboard::SIDE> rows{};
    };
    // What a scan of the viewport knew of the board when it last ran.
    struct ScanState {
        Grid::Changes changes;
        // Cells whose trigger fired.
        Bitboard fired;
        GridRect area{0, 0, 0, 0};
    };
    enum class Scan { Match, Self, Cell };
    template <class Visit>
    TriggerList& scan(Scan kind, ScanState& state, const GridRect& area, TriggerList& list, Visit&& visit);
    bool visitMatch(Cell& cell, const GridRect& area, bool wholeGrid, TriggerList& list);
    // Grid::mayMatchAt for the cell, a row of the colour at a time.
    bool mayMatch(MatchIds::Id id, int x, int y, const GridRect& area);
    MatchRows& matchRowsOf(MatchIds::Id id);
    static bool visitSelf(Cell& cell, TriggerList& list);
    static bool visitCell(Cell& cell, TriggerList& list);
    void watch(Grid* grid);
    void expendPass(orvane::Deferred<void> finished);

    std::vector<MatchRows> matchRows_;
    std::size_t matchColours_ = 0;
    // By colour id, the index of its rows in matchRows_ + 1 (0: not asked about yet).
    std::vector<std::uint16_t> matchRowsOf_;

    ScanState matchScan_;
    ScanState selfScan_;
    ScanState cellScan_;
    // The grid watched, while its game lives.
    Grid* watched_ = nullptr;
    std::weak_ptr<Game> game_;

    std::vector<std::shared_ptr<Gem>> kept_;
    unsigned processingDepth_ = 0;
};

} // namespace match3
