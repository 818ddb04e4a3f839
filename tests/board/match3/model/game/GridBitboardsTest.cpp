// The grid's colour bitboards and change marks follow its cell slots, and the match pre-filter
// they answer never turns away a gem whose match finder fires, nor a swap that would fire.
#include "match3/model/game/Grid.h"

#include "board/BoardTestSupport.h"
#include "match3/model/game/triggers/TriggerMatch.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using board_test::colourGem;
using board_test::drawBoard;
using board_test::place;
using match3::Cell;
using match3::Gem;
using match3::Grid;
using match3::GridRect;
using match3::MatchIds;

// Lists a colour's cells row by row from the top, the order in which the tests write their
// expected lists. A colour without a board gives an empty list, so a caller that needs to tell the
// two apart asks colourBoard itself.
std::vector<std::pair<int, int>> cellsOf(const Grid& grid, const std::string& colour) {
    std::vector<std::pair<int, int>> out;
    const match3::Bitboard* board = grid.colourBoard(MatchIds::of(colour));
    if (board == nullptr)
        return out;
    for (int y = 0; y < static_cast<int>(grid.cellsY); ++y)
        for (int x = 0; x < static_cast<int>(grid.cellsX); ++x)
            if (board->test(x, y))
                out.emplace_back(x, y);
    return out;
}

using Cells = std::vector<std::pair<int, int>>;

TEST(GridBitboards, ColourBoardsAndChangesFollowTheSlots) {
    auto grid = drawBoard({"rg.", "gr."});
    EXPECT_EQ(cellsOf(*grid, "red"), (Cells{{0, 0}, {1, 1}}));
    EXPECT_EQ(cellsOf(*grid, "green"), (Cells{{1, 0}, {0, 1}}));
    // No blue gem has been placed yet, so there is no board for the colour at all, and callers
    // must expect null.
    EXPECT_EQ(grid->colourBoard(MatchIds::of("blue")), nullptr);

    Grid::Changes changes;
    // A new watcher knows nothing of the grid yet, so it starts with everything marked. Only after
    // clear do single marks tell anything.
    grid->watchChanges(changes);
    EXPECT_TRUE(changes.all);
    changes.clear();
    const auto before = grid->changeCount();

    Cell& a = *grid->getCell(0, 0);
    Cell& b = *grid->getCell(1, 0);
    grid->swapCellGems(a, b);
    EXPECT_EQ(cellsOf(*grid, "red"), (Cells{{1, 0}, {1, 1}}));
    EXPECT_EQ(cellsOf(*grid, "green"), (Cells{{0, 0}, {0, 1}}));
    EXPECT_FALSE(changes.all);
    // Bit x of row y stands for the cell (x, y). The swap touched (0, 0) and (1, 0), which gives
    // 0b011 in row 0 and nothing in row 1.
    EXPECT_EQ(changes.cells.row(0), 0b011u);
    EXPECT_EQ(changes.cells.row(1), 0u);

    // A gem's own state, a removal and an addition mark their cells.
    changes.clear();
    grid->getGem(0, 1)->touch();
    grid->removeGem(*grid->getGem(1, 1));
    place(*grid, colourGem("blue"), 2, 0);
    // Row 0 holds only the blue gem added at x = 2. Row 1 holds the touched gem at x = 0 and the
    // removed one at x = 1.
    EXPECT_EQ(changes.cells.row(0), 0b100u);
    EXPECT_EQ(changes.cells.row(1), 0b011u);
    EXPECT_EQ(cellsOf(*grid, "red"), (Cells{{1, 0}}));
    EXPECT_EQ(cellsOf(*grid, "blue"), (Cells{{2, 0}}));
    EXPECT_GT(grid->changeCount(), before);

    // Marks pile up until the watcher clears them: bit 2 joins the 0b011 already in row 1. Locking
    // counts as a change although no gem moved.
    grid->lockCell(*grid->getCell(2, 1));
    EXPECT_EQ(changes.cells.row(1), 0b111u);
    changes.clear();
    grid->touchAll();
    EXPECT_TRUE(changes.all);
    // Once unwatched, the caller's record gets no more marks, so touchAll leaves it clear.
    grid->unwatchChanges(changes);
    changes.clear();
    grid->touchAll();
    EXPECT_FALSE(changes.all);
}

// A board 33 cells wide has no bitboards. The filter then has to answer yes even for a lone red
// gem, because a no would make a caller skip a match that might be there. Changes cannot be marked
// by cell either, so one touched gem marks everything.
TEST(GridBitboards, ABoardBeyondTheirSideAnswersMaybe) {
    auto grid = board_test::makeGrid(33, 2);
    EXPECT_FALSE(grid->hasBitboards());
    place(*grid, colourGem("red"), 32, 1);
    EXPECT_TRUE(grid->mayMatchAt(MatchIds::of("red"), 32, 1, grid->bounds));
    Grid::Changes changes;
    grid->watchChanges(changes);
    changes.clear();
    grid->getGem(32, 1)->touch();
    EXPECT_TRUE(changes.all);
}

// Boards of three colours with falling, swapped, dying, power and missing gems and holes.
std::vector<std::vector<std::string>> randomBoards(unsigned count) {
    // The standard fixes the sequence of mt19937 for a seed, so each run draws the same boards and
    // the minimum counts asked for below hold steadily.
    std::mt19937 random(7);
    const std::string cells = "rrrggbbbMIDP.#";
    std::vector<std::vector<std::string>> out;
    for (unsigned n = 0; n < count; ++n) {
        // Both sides run from 3 to 7 cells, wide enough for a line of three.
        const unsigned width = 3 + random() % 5;
        const unsigned height = 3 + random() % 5;
        std::vector<std::string> rows(height, std::string(width, '.'));
        for (auto& row : rows)
            for (char& c : row)
                c = cells[random() % cells.size()];
        out.push_back(rows);
    }
    return out;
}

// The promise runs one way. A filter that says yes where nothing fires only costs time, while a no
// where a match fires would lose it. The two counts at the end keep the test honest: enough
// matches must fire, and the filter must turn enough gems away, or answering yes everywhere would
// pass.
TEST(GridBitboards, ThePrefilterLetsThroughEveryMatchThatFires) {
    unsigned fired = 0;
    unsigned turnedAway = 0;
    for (const auto& rows : randomBoards(300)) {
        auto grid = drawBoard(rows);
        // Half the boards look through a viewport that leaves out the first row and column.
        const bool narrow = rows.size() % 2 == 0;
        if (narrow)
            grid->viewport = {1, 1, static_cast<int>(grid->cellsX) - 1, static_cast<int>(grid->cellsY) - 1};
        for (bool wholeGrid : {false, true}) {
            // The filter and the finder must look at the same area: bounds goes with check(true),
            // the viewport with check(false).
            const GridRect& area = wholeGrid ? grid->bounds : grid->viewport;
            for (const auto& gem : grid->gems.toList()) {
                if (!gem->triggerMatch)
                    continue;
                const int x = static_cast<int>(gem->cell->gridX);
                const int y = static_cast<int>(gem->cell->gridY);
                const bool may = grid->mayMatchAt(gem->triggerMatch->matchId, x, y, area);
                if (gem->triggerMatch->check(wholeGrid)) {
                    ++fired;
                    EXPECT_TRUE(may) << testing::PrintToString(rows) << " at " << x << "," << y;
                } else if (!may) {
                    ++turnedAway;
                }
            }
        }
    }
    EXPECT_GT(fired, 100u);
    EXPECT_GT(turnedAway, 1000u);
}

// mayMatchFrom answers for a whole area in one call, with one bitboard for each side a gem could
// come from. Every bit is compared with the single-cell answer, so the two ways of asking cannot
// drift apart.
TEST(GridBitboards, TheWholeAreaAtOnceAnswersAsEachCell) {
    unsigned yes = 0;
    for (const auto& rows : randomBoards(200)) {
        auto grid = drawBoard(rows);
        // Leaves out the first and last row and column. A board 5 wide and 4 high gets a viewport
        // 3 by 2 starting at (1, 1).
        if (rows.size() % 2 == 0)
            grid->viewport = {1, 1, static_cast<int>(grid->cellsX) - 2, static_cast<int>(grid->cellsY) - 2};
        for (const char* colour : {"red", "green", "blue"}) {
            const MatchIds::Id id = MatchIds::of(colour);
            std::array<match3::Bitboard, 4> bySide;
            grid->mayMatchFrom(id, grid->viewport, bySide);
            const match3::Bitboard* board = grid->colourBoard(id);
            // The order is part of the contract: bySide[0] is for a gem coming from above, then
            // from below, from the left and from the right.
            const std::array<std::pair<int, int>, 4> sides{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
            for (int y = 0; y < static_cast<int>(grid->cellsY); ++y) {
                for (int x = 0; x < static_cast<int>(grid->cellsX); ++x) {
                    // The gem's own cell as it stands, a row at a time: inside the area only.
                    if (board != nullptr) {
                        // The row form has no bits outside the area, so the single-cell answer is
                        // held to the same limit before comparing.
                        const bool inside = grid->viewport.contains(x, y);
                        const auto row = Grid::mayMatchRow(*board, y, grid->viewport);
                        EXPECT_EQ(((row >> x) & 1u) != 0, inside && grid->mayMatchAt(id, x, y, grid->viewport))
                            << testing::PrintToString(rows) << " " << colour << " " << x << "," << y;
                    }
                    for (std::size_t side = 0; side < sides.size(); ++side) {
                        // At the edge of the board no cell lies on that side and no gem could come
                        // from there, so nothing is compared.
                        const Cell* from = grid->getCell(x + sides[side].first, y + sides[side].second);
                        if (from == nullptr)
                            continue;
                        // The final false says that no gem of this colour goes back into the cell
                        // the gem came from.
                        const bool may = grid->mayMatchAt(id, x, y, grid->viewport, from, false);
                        yes += may ? 1 : 0;
                        EXPECT_EQ(bySide[side].test(x, y), may) << testing::PrintToString(rows) << " " << colour << " "
                                                                << x << "," << y << " side " << side;
                    }
                }
            }
        }
    }
    EXPECT_GT(yes, 500u);
}

// Each gem of each neighbouring pair, as a real swap would leave it.
TEST(GridBitboards, ASwapJudgedInPlaceMatchesTheSwapMadeAndThePrefilterLetsItThrough) {
    unsigned fired = 0;
    for (const auto& rows : randomBoards(200)) {
        auto grid = drawBoard(rows);
        for (int y = 0; y < static_cast<int>(grid->cellsY); ++y) {
            for (int x = 0; x < static_cast<int>(grid->cellsX); ++x) {
                // Looking only right and down visits each neighbouring pair once; the loop over
                // from and to then tries both gems of the pair.
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    Cell* a = grid->getCell(x, y);
                    Cell* b = grid->getCell(x + dx, y + dy);
                    if (b == nullptr)
                        continue;
                    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
                        Gem* gem = from->gem.get();
                        if (gem == nullptr || !gem->triggerMatch)
                            continue;
                        Gem* other = to->gem.get();
                        const match3::TriggerMatch& trigger = *gem->triggerMatch;
                        unsigned priority = 99;
                        std::vector<Gem*> taken;
                        // Judged while the board is still unswapped. priority and taken are filled
                        // by the call and compared only when the real swap fires.
                        const bool would = trigger.checkSwapped(*to, other, false, priority, taken);
                        // from is named because the gem leaves it. The last argument says whether
                        // the gem coming back has the same colour, in which case that cell still
                        // counts towards a line.
                        const bool may = grid->mayMatchAt(trigger.matchId, static_cast<int>(to->gridX),
                                                          static_cast<int>(to->gridY), grid->viewport, from,
                                                          other != nullptr && other->type->matchId == trigger.matchId);

                        // swapCellGems exchanges the slots only, so the gems' own cell pointers
                        // are set by hand. Both must agree before check runs.
                        grid->swapCellGems(*from, *to);
                        gem->cell = to;
                        if (other != nullptr)
                            other->cell = from;
                        const bool fires = gem->triggerMatch->check(false);
                        SCOPED_TRACE(testing::PrintToString(rows) + " " + std::to_string(x) + "," + std::to_string(y));
                        EXPECT_EQ(would, fires);
                        if (fires) {
                            ++fired;
                            EXPECT_TRUE(may);
                            EXPECT_EQ(priority, gem->triggerMatch->priority);
                            // The gems taken must be the same ones in the same order, not just as
                            // many.
                            EXPECT_EQ(taken, gem->triggerMatch->matchingFull);
                        }
                        // Undoes the swap and the pointers, so the next pair starts from the board
                        // as drawn.
                        grid->swapCellGems(*from, *to);
                        gem->cell = from;
                        if (other != nullptr)
                            other->cell = to;
                    }
                }
            }
        }
    }
    EXPECT_GT(fired, 100u);
}

} // namespace
