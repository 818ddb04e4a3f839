/*
 * Drives the trigger controller on small boards written as rows of characters and checks the gems
 * it hits, the power gems it makes, the moves it finds, and how shuffles and the end-of-level
 * bonus finish. Board turns the rows into a built run whose gem view-controller records every hit
 * as text, in order. The tests then call the trigger directly, or make a player's move through
 * swapAndResolve, and compare those texts and the drawn board. Shuffles finish when the loop is
 * flushed, while the bonus also needs frames stepped, which settle does.
 */
#include "engine/match3/controller/game/trigger/TriggerTestSupport.h"

#include "match3/controller/game/CFall.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/trigger/CTriggerMatch3.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/triggers/TriggerMatch.h"
#include "orvane/log/Log.h"
#include "pwk/controller/game/CGameRunnerPWK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace trigger_test {
namespace {

using engine_test::RunHarness;

// One built level with its recorder. The helpers return fresh copies or run a new search on each
// call, so a value kept from before a change is a snapshot to compare with.
struct Board {
    RunHarness h;
    std::shared_ptr<RecordingVCGem> vcgem;

    // A null run selects the edition's CGameRunnerPWK; pass a CGameRunMatch3 to get the plain
    // match-3 rules. With placeholders set, the '.' cells are filled at random from the seed
    // instead of with the fixed pattern.
    explicit Board(const std::vector<std::string>& rows, std::shared_ptr<CGameRun> run = nullptr,
                   std::uint64_t seed = 7, bool placeholders = false,
                   const std::function<void(CGameRun&)>& prepare = {})
        : h(document(rows, placeholders), seed, run ? std::move(run) : std::make_shared<pwk::CGameRunnerPWK>(), false) {
        // The recorder and whatever prepare replaces must be in place before build, because build
        // already runs the start check for moves. A trigger swapped in afterwards would miss it.
        vcgem = std::make_shared<RecordingVCGem>(*h.run);
        h.run->vcgem = vcgem;
        if (prepare)
            prepare(*h.run);
        h.build();
    }
    Cell& cell(int x, int y) const { return *h.grid().getCell(x, y); }
    CTrigger& trigger() const { return *h.run->ctrigger; }
    std::string text() const { return board(h.grid()); }
    std::vector<std::string> hits() const { return vcgem->hits; }
    // Runs a new search and gives each move as text, such as "swap 0,3>1,3 p3": the kind, the cell
    // it starts from, the cell it goes to and the priority.
    std::vector<std::string> moves() {
        std::vector<std::string> out;
        for (const auto& move : trigger().findMoves())
            out.push_back(RecordingVCGem::text(*move));
        return out;
    }
    // Counts what the scan returns, not what lands in the list, which is dropped here. Zero means
    // that no match stands on the board.
    std::size_t standingMatches() {
        CTrigger::TriggerList list;
        return trigger().findTriggeredByMatch(list, true).size();
    }
    // Power gems are counted together under "power" whatever their type, so comparing two of these
    // maps shows whether a shuffle lost, added or recoloured a gem.
    std::map<std::string, unsigned> colours() const {
        std::map<std::string, unsigned> out;
        for (const auto& gem : h.grid().gems)
            ++out[gem->power ? "power" : gem->type->match];
        return out;
    }
};

// --- match resolution --------------------------------------------------------------------------

struct MatchCase {
    const char* label;
    // A '.' here is a filler gem, taken from g, b, y, p by (x + 2y) % 4, so row 0 reads gbypgb and
    // row 1 ypgbyp. The fillers contain no r, so the reds are the one match on each board.
    std::vector<std::string> rows;
    // What the scan resolves: every hit, and the board it leaves (the edition's run).
    std::vector<std::string> hits;
    // In this drawn text a '.' is an empty cell, unlike in rows: the three reds of ".rrr.." leave
    // "y...yp".
    std::string after;
    // The power the plain match-3 run makes instead, when it differs.
    std::string plainPower;
};

// The first hit of a case is the gem that triggers the match, and its text names the power made
// after the arrow. The other gems of the match follow as DeathCombinedBy, or all of them as
// DeathMatch when no power is made.
TEST(CTriggerMatch3, EachMatchClassLeavesItsPowerGemInTheCellOfTheHighestTrigger) {
    const std::vector<MatchCase> cases{
        {"three in a row",
         {"......", ".rrr..", "......"},
         {"1,1 DeathMatch", "2,1 DeathMatch", "3,1 DeathMatch"},
         "gbypgb/y...yp/gbypgb",
         ""},
        {"square",
         {"......", ".rr...", ".rr...", "......"},
         {"1,1 DeathCombine -> fly1", "2,1 DeathCombinedBy", "1,2 DeathCombinedBy", "2,2 DeathCombinedBy"},
         "gbypgb/yf.byp/g..pgb/ypgbyp",
         ""},
        // Both inner gems fire with the same priority; the first in scan order takes all four.
        {"four across",
         {"......", ".rrrr.", "......"},
         {"2,1 DeathCombine -> line-v", "3,1 DeathCombinedBy", "4,1 DeathCombinedBy", "1,1 DeathCombinedBy"},
         "gbypgb/y.|..p/gbypgb",
         ""},
        {"four down",
         {"......", ".r....", ".r....", ".r....", ".r....", "......"},
         {"1,2 DeathCombine -> line-h", "1,1 DeathCombinedBy", "1,3 DeathCombinedBy", "1,4 DeathCombinedBy"},
         "gbypgb/y.gbyp/g-ypgb/y.gbyp/g.ypgb/ypgbyp",
         ""},
        {"L",
         {"......", ".r....", ".r....", ".rrr..", "......"},
         {"1,3 DeathCombine -> zone2", "1,2 DeathCombinedBy", "1,1 DeathCombinedBy", "2,3 DeathCombinedBy",
          "3,3 DeathCombinedBy"},
         "gbypgb/y.gbyp/g.ypgb/yz..yp/gbypgb",
         "cross+1"},
        {"T",
         {"......", ".rrr..", "..r...", "..r...", "......"},
         {"2,1 DeathCombine -> zone2", "3,1 DeathCombinedBy", "2,2 DeathCombinedBy", "2,3 DeathCombinedBy",
          "1,1 DeathCombinedBy"},
         "gbypgb/y.z.yp/gb.pgb/yp.byp/gbypgb",
         "cross-x1"},
        {"five across",
         {"......", "rrrrr.", "......"},
         {"2,1 DeathCombine -> bomb()", "3,1 DeathCombinedBy", "4,1 DeathCombinedBy", "1,1 DeathCombinedBy",
          "0,1 DeathCombinedBy"},
         "gbypgb/..B..p/gbypgb",
         ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        Board b(row.rows);
        EXPECT_TRUE(b.trigger().checkTriggeredAutonomous());
        EXPECT_EQ(b.hits(), row.hits);
        EXPECT_EQ(b.text(), row.after);

        // A second board from the same rows, because resolving the first one has already changed
        // it. Only the power made is compared for the plain run.
        Board plain(row.rows, std::make_shared<CGameRunMatch3>());
        plain.trigger().checkTriggeredAutonomous();
        const std::string first = plain.hits().front();
        // Skips the four characters of the arrow with its spaces: "1,1 DeathCombine -> fly1" gives
        // fly1. A hit without an arrow, as in three in a row, gives an empty string.
        const std::string made = first.find(" -> ") == std::string::npos ? "" : first.substr(first.find(" -> ") + 4);
        const std::string edition = row.hits.front().find(" -> ") == std::string::npos
                                        ? ""
                                        : row.hits.front().substr(row.hits.front().find(" -> ") + 4);
        // An empty plainPower means that both runs agree, so the square must give fly1 in each.
        // For the L the edition makes zone2 and the plain run must make cross+1.
        EXPECT_EQ(made, row.plainPower.empty() ? edition : row.plainPower);
    }
}

TEST(CTriggerMatch3, TheWholeMatchScoresOnItsPowerGemOrItsMiddleGem) {
    Board square({"......", ".rr...", ".rr...", "......"});
    Board three({"......", ".rrr..", "......"});
    for (Board* b : {&square, &three}) {
        CTrigger::TriggerList list;
        // This scan finds the match without resolving it, so the gems are still on the board when
        // their scores are read below.
        b->trigger().findTriggeredByMatch(list);
        auto& t = static_cast<TriggerMatch&>(*list.front());
        dynamic_cast<CTriggerMatch3&>(b->trigger()).regroupScores(t);
        std::vector<std::uint32_t> scores;
        for (Gem* g : t.matchingFull)
            scores.push_back(g->score);
        const Gem* centre = t.getBarycenter();
        EXPECT_EQ(centre->score, Gem::SCORE_BASE * t.matchingFull.size());
        // Every other gem of the match must be left at zero, or its points would count twice.
        // Three in a row ends as 0, 3 × SCORE_BASE, 0.
        EXPECT_EQ(std::count(scores.begin(), scores.end(), 0u), static_cast<long>(t.matchingFull.size() - 1));
    }
    // Three in a row: the middle gem; a power-making match: the trigger's own gem.
    EXPECT_EQ(three.cell(2, 1).gem->score, 3 * Gem::SCORE_BASE);
    EXPECT_EQ(square.cell(1, 1).gem->score, 4 * Gem::SCORE_BASE);
}

TEST(CTriggerMatch3, ThePlayersMovedGemTakesThePowerOfALineOfFour) {
    // Without the move's doubled priority the left gem, first in scan order, would win.
    Board b({"......", "rr.r..", "..r...", "......"});
    // The red moved up from (2, 2) closes the gap at x = 2 and makes four reds from x = 0 to 3.
    // The inner gems are at x = 1 and x = 2, and the moved one has to win.
    EXPECT_EQ(swapAndResolve(*b.h.run, b.cell(2, 2), b.cell(2, 1)), "match");
    EXPECT_EQ(b.hits().front(), "2,1 DeathCombine -> line-v");
    // Thirteen characters are the first two rows with their separator, 6 + 1 + 6. The row below
    // holds the filler gem that was swapped down and is not compared.
    EXPECT_EQ(b.text().substr(0, 13), "gbypgb/..|.yp");
}

TEST(CTriggerMatch3, AMatchHitsTheNeighbourSensitiveGemsBesideIt) {
    Board b({"......", ".rrr..", "......"});
    // A box below the middle gem.
    auto box = b.h.run->cgem->createBox(2, "");
    // The cell has to be vacated first, and the box needs its x and y before addGem, which is
    // given no position of its own.
    b.h.grid().removeGem(*b.cell(2, 2).gem);
    box->x = 2;
    box->y = 2;
    b.h.grid().addGem(box);
    b.trigger().checkTriggeredAutonomous();
    // hits() returns a copy, so begin and end below have to come from this one vector.
    const auto hits = b.hits();
    EXPECT_EQ(std::count(hits.begin(), hits.end(), "2,2 DeathByNeighbour"), 1);
    EXPECT_TRUE(box->isAlive);
    // The box was made with 2 lives and the match costs it one. The reds at x = 1 and x = 3 touch
    // it only diagonally, which is why a single hit is expected.
    EXPECT_EQ(box->hp, 1);
}

// --- combines and swaps of power gems ----------------------------------------------------------

struct CombineCase {
    char dragged;
    char onto;
    // The gem the combine leaves in the cell dragged onto, set off at once.
    std::string made;
};

// Each pair sits at (2, 2) and (3, 2) of a filler board, and the left gem is dragged onto the
// right one. For '-' onto '|' the first hit must be the combine into cross+1 at (3, 2), the second
// that cross firing from the same cell. The dragged gem's old cell ends up empty.
TEST(CTriggerMatch3, TwoPowerGemsCombineIntoThePowerOfThePairInTheCellDraggedOnto) {
    const std::vector<CombineCase> cases{
        {'-', '|', "cross+1"},     {'z', 'z', "zone4"},        {'-', 'z', "cross+3"},   {'z', '-', "cross+3"},
        {'f', '-', "fly1+line-h"}, {'f', 'f', "fly3"},         {'B', 'B', "bomb(all)"}, {'B', '|', "bomb(+line-v)"},
        {'f', 'B', "bomb(+fly1)"}, {'z', 'B', "bomb(+zone2)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(1, row.dragged) + row.onto);
        Board b({"......", "......", ".." + std::string(1, row.dragged) + row.onto + "..", "......", "......"});
        EXPECT_EQ(swapAndResolve(*b.h.run, b.cell(2, 2), b.cell(3, 2)), "combine");
        // Stops the case here if there are fewer than two hits, since the next lines index the
        // first two.
        ASSERT_GE(b.hits().size(), 2u);
        EXPECT_EQ(b.hits()[0], "3,2 DeathCombine -> " + row.made);
        EXPECT_EQ(b.hits()[1], "3,2 Death fires " + row.made);
        EXPECT_EQ(b.cell(2, 2).gem, nullptr);
    }
}

TEST(CTriggerMatch3, APairWithoutCombinationSetsOffOnlyTheDraggedGem) {
    // The dragged vertical line misses the cross beside it.
    Board b({"......", "......", "..|+..", "......", "......"});
    // The move still counts as a combine although the pair makes no new power. The hit is recorded
    // at (2, 2), where the drag began, so the beam runs down column 2 and leaves column 3 alone.
    EXPECT_EQ(swapAndResolve(*b.h.run, b.cell(2, 2), b.cell(3, 2)), "combine");
    EXPECT_EQ(b.hits().front(), "2,2 DeathMatch");
    ASSERT_NE(b.cell(3, 2).gem, nullptr);
    EXPECT_EQ(describe(b.cell(3, 2).gem->power.get()), "cross+1");
    EXPECT_TRUE(b.cell(3, 2).gem->isAlive);
}

TEST(CTriggerMatch3, APowerGemSwappedIntoAnEmptyCellFiresThere) {
    Board b({"......", "......", "..|_..", "......", "......"});
    // With no partner the move resolves as "swap", and the gem is hit in the cell it moved to, not
    // the one it left.
    EXPECT_EQ(swapAndResolve(*b.h.run, b.cell(2, 2), b.cell(3, 2)), "swap");
    EXPECT_EQ(b.hits().front(), "3,2 DeathMatch");
    EXPECT_EQ(b.cell(2, 2).gem, nullptr);
    // The vertical line went off in its new column.
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(b.cell(3, y).gem, nullptr) << y;
}

// --- move search -------------------------------------------------------------------------------

TEST(CTriggerMatch3, TheMoveSearchListsTapsThenMatchesByPriorityThenSwaps) {
    // A dead board with one tappable line gem and one swap that makes four red in a column.
    Board b({"......", ".r....", ".r....", "r.....", ".r....", "....-."});
    const std::vector<std::string> moves = b.moves();
    // Guards the two indexed reads and the begin() + 2 below, which need at least that many moves.
    ASSERT_GE(moves.size(), 3u);
    // The tap outranks every match here, with priority 10 against 3 for the line of four. The gem
    // sits on the bottom row, so it has three neighbours to swap with and not four.
    EXPECT_EQ(moves[0], "tap 4,5 p10");
    // The red gem moved right into the column makes a line of four (class 3).
    EXPECT_EQ(moves[1], "swap 0,3>1,3 p3");
    // Then in scan order: the lower red moved up makes three; the line gem's swaps with each
    // neighbour, found from the cells above and left of it too.
    EXPECT_EQ(std::vector<std::string>(moves.begin() + 2, moves.end()),
              (std::vector<std::string>{"swap 1,4>1,3 p0", "swap 4,5>4,4 p0", "swap 4,5>3,5 p0", "swap 4,5>5,5 p0"}));
}

TEST(CTriggerMatch3, AGemSwappedBeforeRanksWithDoubledMatchPriority) {
    Board b({"......", ".r....", ".r....", "r.....", ".r....", "......"});
    EXPECT_EQ(b.moves(), (std::vector<std::string>{"swap 0,3>1,3 p3", "swap 1,4>1,3 p0"}));
    // Both gems are marked, so the two moves show the doubling side by side: 3 becomes 6 and 0
    // remains 0.
    b.cell(0, 3).gem->interactedWith = true;
    b.cell(1, 4).gem->interactedWith = true;
    // Class 0 stays 0 however it is doubled.
    EXPECT_EQ(b.moves(), (std::vector<std::string>{"swap 0,3>1,3 p6", "swap 1,4>1,3 p0"}));
}

TEST(CTriggerMatch3, TheMoveSearchSkipsClosedCellsAndGemsMidSwap) {
    Board mid({"......", ".r....", ".r....", "r.....", ".r....", "......"});
    // A gem in the middle of a swap must not be offered again, so the line of four disappears from
    // the list. The other move uses the red at (1, 4), which is free.
    mid.cell(0, 3).gem->isInteracting = true;
    EXPECT_EQ(mid.moves(), (std::vector<std::string>{"swap 1,4>1,3 p0"}));
    // The search leaves the board as it found it.
    mid.cell(0, 3).gem->isInteracting = false;
    const std::string before = mid.text();
    EXPECT_EQ(mid.moves().size(), 2u);
    EXPECT_EQ(mid.text(), before);
    // A disabled cell takes no gem.
    Board closed({"......", ".r....", ".r....", "r.....", ".#....", "......"});
    // With (1, 4) closed its red is missing, so the same swap joins only the reds at y = 1 to 3.
    // It makes three instead of four, and its priority falls from 3 to 0.
    EXPECT_EQ(closed.moves(), (std::vector<std::string>{"swap 0,3>1,3 p0"}));
}

TEST(CTriggerMatch3, ASearchMakesItsMovesAgainUnlessOneIsHeldElsewhere) {
    Board b({"......", ".r....", ".r....", "r.....", ".r....", "......"});
    const auto objects = [&b] {
        std::vector<const match3::Move*> out;
        for (const auto& move : b.trigger().findMoves())
            out.push_back(move.get());
        return out;
    };
    // These are raw pointers on purpose: a shared_ptr kept here would count as holding the moves,
    // and the next search would have to make new ones.
    const std::vector<const match3::Move*> made = objects();
    EXPECT_EQ(objects(), made);
    EXPECT_EQ(b.moves(), (std::vector<std::string>{"swap 0,3>1,3 p3", "swap 1,4>1,3 p0"}));
    // A move held elsewhere, as a hint shown is, keeps what it said; the search makes another.
    const std::shared_ptr<match3::Move> hint = b.trigger().moves.front();
    b.cell(0, 3).gem->interactedWith = true;
    EXPECT_EQ(b.moves(), (std::vector<std::string>{"swap 0,3>1,3 p6", "swap 1,4>1,3 p0"}));
    EXPECT_EQ(hint->priority, 3u);
    // The hint keeps the old object alive, so the new move cannot have landed at the same address
    // and the comparison is meaningful.
    EXPECT_NE(b.trigger().moves.front(), hint);
}

TEST(CTriggerMatch3, AMoveSearchLeavesNoFiredSwapBehind) {
    Board b({"......", "......", "..|r..", "......", "......"});
    // This check also runs the search, which tries swaps of the line gem. A swap left marked as
    // triggered would carry over to the gem's next firing, where a line also sets off the power of
    // the gem in swappedWith.
    ASSERT_FALSE(b.moves().empty());
    EXPECT_FALSE(b.cell(2, 2).gem->triggerSwap->isTriggered);
    EXPECT_EQ(b.cell(2, 2).gem->triggerSwap->swappedWith, nullptr);
}

// --- shuffles ----------------------------------------------------------------------------------

TEST(CTriggerMatch3, ABoardWithNoMoveIsShuffledIntoOneWithAMoveAndNoMatch) {
    for (std::uint64_t seed : {1u, 2u, 3u, 11u, 99u}) {
        SCOPED_TRACE(seed);
        Board b({"......", "......", "......", "......", "......", "......"}, nullptr, seed);
        ASSERT_TRUE(b.moves().empty());
        const auto before = b.colours();
        bool done = false;
        bool result = false;
        b.trigger().onIdle().then([&](bool r) {
            done = true;
            result = r;
        });
        // Checked before the flush: onIdle has already begun the shuffle when it returns, and
        // falling is switched off until the promise settles so that no gem drops while cells are
        // being rearranged.
        EXPECT_TRUE(b.trigger().isShuffling);
        EXPECT_FALSE(b.h.run->cfall->isEnabled);
        b.h.loop.flush();
        ASSERT_TRUE(done);
        EXPECT_TRUE(result);
        EXPECT_FALSE(b.trigger().isShuffling);
        EXPECT_TRUE(b.h.run->cfall->isEnabled);
        EXPECT_FALSE(b.moves().empty());
        EXPECT_EQ(b.standingMatches(), 0u);
        EXPECT_EQ(b.colours(), before);
        // A shuffle has to update both sides of the link, so each gem's cell pointer must agree
        // with its own x and y.
        for (const auto& gem : b.h.grid().gems)
            EXPECT_EQ(gem->cell, b.h.grid().getCell(static_cast<int>(gem->x), static_cast<int>(gem->y)));
    }
}

TEST(CTriggerMatch3, ABoardThatCannotBeShuffledGoesOnAsItStands) {
    struct Case {
        const char* label;
        std::vector<std::string> rows;
        const char* failure;
    };
    const std::vector<Case> cases{
        {"no colour three times", {"gb", "yp"}, "shuffle: too few gems of same type"},
        // No arrangement of a 2 x 2 board ever makes a match, so none has a move either.
        {"never a move", {"rr", "rg"}, "shuffle: deadlock"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        Board b(row.rows);
        const std::string before = b.text();
        const auto colours = b.colours();
        // Starts as true so that the false expected below can only have come from the callback.
        bool result = true;
        b.trigger().onIdle().then([&](bool r) { result = r; });
        b.h.loop.flush();
        EXPECT_FALSE(result);
        EXPECT_FALSE(b.trigger().isShuffling);
        EXPECT_TRUE(b.h.run->cfall->isEnabled);
        EXPECT_NE(orvane::Log::logs().find(row.failure), std::string::npos);
        // Too few gems of a colour is found before anything is moved, so the board must be
        // unchanged. The deadlock case has its three reds and gets as far as trying arrangements,
        // so gems may have changed places and just the colour counts are compared.
        if (std::string(row.failure) != "shuffle: deadlock") {
            EXPECT_EQ(b.text(), before);
        }
        EXPECT_EQ(b.colours(), colours);
    }
}

TEST(CTriggerMatch3, TheShuffleTakesOnlyOrdinaryGemsOfOpenCells) {
    Board b({"-.....", "......", "..#...", "......"});
    // Of the 24 cells two are left out: the one with the line gem, which would lose its place, and
    // the disabled one.
    const CTrigger::CellList cells = b.trigger().getShuffleableCells();
    EXPECT_EQ(cells.size(), 24u - 2u);
    EXPECT_EQ(std::find(cells.begin(), cells.end(), &b.cell(0, 0)), cells.end());
    EXPECT_EQ(std::find(cells.begin(), cells.end(), &b.cell(2, 2)), cells.end());
}

TEST(CTriggerMatch3, TheStartCheckReshufflesOnlyTheRandomlyFilledCells) {
    for (std::uint64_t seed : {1u, 5u, 8u, 21u}) {
        SCOPED_TRACE(seed);
        // Two fixed green gems; every other cell is drawn at random from the four colours.
        Board b({"gg....", "......", "......", "......", "......", "......"}, nullptr, seed, true);
        // Nothing is called on the trigger before these checks; the start check ran while the
        // Board was being constructed. The fixed greens must still be in place, while the cells
        // around them may have been drawn again.
        EXPECT_EQ(b.text().substr(0, 2), "gg");
        EXPECT_FALSE(b.cell(0, 0).isPlaceholder);
        EXPECT_FALSE(b.moves().empty());
        EXPECT_EQ(b.standingMatches(), 0u);
    }
}

TEST(CTriggerMatch3, AFixedBoardWithNoMoveOpensAsDrawn) {
    Board b({"......", "......", "......"});
    // None of these cells is a placeholder, so the start check has nothing it may change and opens
    // the level without a move.
    EXPECT_TRUE(b.moves().empty());
    EXPECT_NE(orvane::Log::logs().find("ensureMovesStart: nothing to shuffle"), std::string::npos);
    EXPECT_EQ(b.text(), "gbypgb/ypgbyp/gbypgb");
}

// --- the end-of-level bonus --------------------------------------------------------------------

class LimitTrigger : public CTriggerMatch3 {
public:
    using CTriggerMatch3::CTriggerMatch3;
    unsigned left = 0;

protected:
    // Gives at most what is left: from 12, a request for 9 leaves 3, and a second request for 9
    // gets 3 and leaves 0. After that it answers 0, not nullopt. Taking the minimum keeps the
    // unsigned counter from wrapping.
    std::optional<unsigned> expendObjectiveLimit(unsigned most) override {
        const unsigned given = std::min(most, left);
        left -= given;
        return given;
    }
};

// Steps frames until the promise settles.
template <class P> bool settle(RunHarness& h, P& promise) {
    // The frame limit turns a promise that never settles into a failed assertion instead of an
    // endless loop. Flushing after each step lets the handlers of that frame run before completion
    // is checked again.
    for (int i = 0; i < 2000 && !promise.completed(); ++i) {
        h.step();
        h.loop.flush();
    }
    return promise.completed();
}

TEST(CTriggerMatch3, TheBonusTurnsMovesLeftIntoLineGemsAndSetsOffEveryPower) {
    std::shared_ptr<LimitTrigger> limit;
    // The lambda runs inside Board's constructor and replaces the trigger before the build.
    // Keeping limit outside gives the test access to the same object, so it can read what is left
    // afterwards.
    Board b({"_______", "_______", "_gbygb_"}, nullptr, 7, false, [&](CGameRun& run) {
        limit = std::make_shared<LimitTrigger>(run);
        limit->left = 12;
        run.ctrigger = limit;
    });
    auto done = b.trigger().expendMovesAndPowerful();
    ASSERT_TRUE(settle(b.h, done));
    // Five ordinary gems for the nine moves first given: five line gems, all set off; the next
    // pass gives the last three with nothing left to turn, and the bonus still ends.
    EXPECT_EQ(limit->left, 0u);
    const auto hits = b.hits();
    EXPECT_EQ(
        std::count_if(hits.begin(), hits.end(),
                      [](const std::string& h) { return h.find("DeathFromLimitExcess -> line") != std::string::npos; }),
        5);
    EXPECT_TRUE(b.h.grid().gems.empty());
}

TEST(CTriggerMatch3, WithoutLimitTheBonusOnlySetsOffThePowerGemsOnTheBoard) {
    Board b({"_____", "_____", "_g-b_"});
    auto done = b.trigger().expendMovesAndPowerful();
    ASSERT_TRUE(settle(b.h, done));
    // With no moves to hand out, the first hit is already the line firing and no gem is turned
    // into a power before it. Its horizontal beam then takes the two plain gems beside it, which
    // empties the board.
    EXPECT_EQ(b.hits().front(), "2,2 Death fires line-h");
    EXPECT_TRUE(b.h.grid().gems.empty());
}

} // namespace
} // namespace trigger_test
