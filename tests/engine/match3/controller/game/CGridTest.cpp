#include "engine/EngineTestSupport.h"

#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/CGrid.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/Gem.h"

#include <gtest/gtest.h>

#include <memory>

using namespace match3;
using engine_test::makeGrid;
using engine_test::name;
using engine_test::names;
using Names = std::vector<std::string>;

namespace {

// The protected steps, for graphs drawn by hand.
class OpenGrid : public CGrid {
public:
    using CGrid::CGrid;
    using CGrid::connectPreviousToTrigger;
    using CGrid::link;
    using CGrid::processGridRoots;
    using CGrid::removeGridLoops;
};

class CGridTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    std::shared_ptr<CGameRun> run = std::make_shared<CGameRunMatch3>();
    OpenGrid cgrid{*run};

    Cell& at(Grid& grid, int x, int y) { return *grid.getCell(x, y); }
};

TEST_F(CGridTest, ColumnsUnderGeneratorsLinkStraightDownWithRisingDistances) {
    auto grid = makeGrid({"GGG", "...", "...", "..."});
    unsigned paths = 0;
    grid->signalPathsChanged.add([&] { ++paths; });
    cgrid.repathGrid(*grid);

    EXPECT_TRUE(grid->isPathValid);
    EXPECT_EQ(paths, 1u);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 4; ++y) {
            Cell& cell = at(*grid, x, y);
            SCOPED_TRACE(name(&cell));
            EXPECT_EQ(cell.generatorDistance, y + 1);
            EXPECT_EQ(cell.generatorConnectionType, Cell::CONNECTION_STRAIGHT);
            EXPECT_TRUE(cell.nextDiagonal.empty());
            EXPECT_EQ(names(cell.next), y < 3 ? Names{name(&at(*grid, x, y + 1))} : Names{});
        }
    }
    EXPECT_EQ(names(grid->roots), (Names{"0,0", "1,0", "2,0"}));
    EXPECT_TRUE(at(*grid, 1, 0).previous.empty()) << "a generator is always a source";
}

TEST_F(CGridTest, ClosedCellIsFedDiagonallyBelowFromTheNeighbouringColumns) {
    auto grid = makeGrid({"GGG", ".X.", "...", "..."});
    cgrid.repathGrid(*grid);

    Cell& closed = at(*grid, 1, 1);
    EXPECT_TRUE(closed.next.empty());
    EXPECT_TRUE(closed.previous.empty());
    EXPECT_TRUE(at(*grid, 1, 0).next.empty()) << "the generator above the closed cell feeds nothing";

    Cell& below = at(*grid, 1, 2);
    EXPECT_EQ(names(below.previous), (Names{"0,1", "2,1"}));
    EXPECT_EQ(below.generatorConnectionType, Cell::CONNECTION_DIAGONAL);
    EXPECT_EQ(at(*grid, 1, 3).generatorConnectionType, Cell::CONNECTION_STRAIGHT);
    // Straight links come before diagonal ones in the fall's order.
    EXPECT_EQ(names(at(*grid, 0, 1).next), (Names{"0,2", "1,2"}));
    EXPECT_EQ(names(at(*grid, 0, 1).nextDiagonal), (Names{"1,2"}));
    // A diagonal way never shortens a downward cell fed straight, nor makes one distance 0.
    EXPECT_EQ(at(*grid, 2, 3).generatorDistance, 4);
    EXPECT_EQ(below.generatorDistance, 4);
}

TEST_F(CGridTest, ConveyorsLinkTheirDirectionFirstAndUpwardCellsNeverFallStraightDown) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int x, y;
        Names next;
    };
    const Case cases[] = {
        {"right conveyor: right, then below", {">.", ".."}, 0, 0, {"1,0", "0,1"}},
        {"left conveyor: left, then below", {".<", ".."}, 1, 0, {"0,0", "1,1"}},
        {"upward cell: up only", {".", "^"}, 0, 1, {"0,0"}},
        {"downward cell above an upward one: nothing", {".", "^"}, 0, 0, {}},
        {"teleport cell: its teleport only", {"T", "#", "."}, 0, 0, {"0,2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto grid = makeGrid(c.rows);
        if (c.rows.size() == 3)
            at(*grid, 0, 0).teleport = &at(*grid, 0, 2);
        cgrid.repathGrid(*grid);
        EXPECT_EQ(names(at(*grid, c.x, c.y).next), c.next);
    }
}

TEST_F(CGridTest, TeleportAcrossAHoleLinksTheCellsAroundIt) {
    auto grid = makeGrid({"G", ".", "#", ".", "."});
    at(*grid, 0, 1).teleport = &at(*grid, 0, 3);
    cgrid.repathGrid(*grid);
    EXPECT_EQ(names(at(*grid, 0, 1).next), (Names{"0,3"}));
    EXPECT_EQ(at(*grid, 0, 3).generatorDistance, 3);
    EXPECT_EQ(at(*grid, 0, 4).generatorConnectionType, Cell::CONNECTION_STRAIGHT);
}

TEST_F(CGridTest, UpdateRebuildsOnlyWhenTheGridFlagsIt) {
    auto grid = makeGrid({"G", ".", "."});
    cgrid.grid = grid.get();
    unsigned paths = 0;
    grid->signalPathsChanged.add([&] { ++paths; });
    cgrid.update(0.016);
    cgrid.update(0.016);
    EXPECT_EQ(paths, 1u);

    auto box = engine_test::makeGem(false);
    box->y = 1;
    grid->addGem(box); // locks the cell
    cgrid.update(0.016);
    EXPECT_EQ(paths, 2u);
    EXPECT_TRUE(at(*grid, 0, 0).next.empty());
    EXPECT_TRUE(at(*grid, 0, 1).previous.empty());
}

// Far taller than any board the reader accepts: every walk of the build keeps its own stack, so
// the depth of the board is no limit. Column 1 is closed at the top and fed diagonally.
TEST_F(CGridTest, AColumnOfFiftyThousandCellsBuilds) {
    constexpr int height = 50000;
    std::vector<std::string> rows(height, "..");
    rows[0] = "GX";
    rows[height - 1] = "E.";
    auto grid = makeGrid(rows);
    cgrid.repathGrid(*grid);
    EXPECT_EQ(names(grid->roots), (Names{"0,0"}));
    EXPECT_EQ(at(*grid, 0, height - 1).generatorDistance, height);
    EXPECT_EQ(names(at(*grid, 0, 0).next), (Names{"0,1", "1,1"}));
    EXPECT_EQ(at(*grid, 1, 1).generatorConnectionType, Cell::CONNECTION_DIAGONAL);
    EXPECT_EQ(at(*grid, 1, height - 1).generatorConnectionType, Cell::CONNECTION_STRAIGHT);
    EXPECT_EQ(at(*grid, 1, height - 1).generatorDistance, height + 1);
    EXPECT_TRUE(at(*grid, 0, 0).isConnectedToTrigger);
    EXPECT_FALSE(at(*grid, 1, height - 1).isConnectedToTrigger);
}

TEST_F(CGridTest, ExitsMarkEveryCellUpstream) {
    auto grid = makeGrid({"G.", "..", "E.", ".."});
    cgrid.repathGrid(*grid);
    EXPECT_TRUE(at(*grid, 0, 0).isConnectedToTrigger);
    EXPECT_TRUE(at(*grid, 0, 1).isConnectedToTrigger);
    EXPECT_TRUE(at(*grid, 0, 2).isConnectedToTrigger);
    EXPECT_FALSE(at(*grid, 0, 3).isConnectedToTrigger);
    EXPECT_FALSE(at(*grid, 1, 0).isConnectedToTrigger);
}

// A ring of conveyors with no generator: every cell has an incoming link, so no root reaches
// it. The build cuts the ring where the walk in board order closes it, so gems on it come to
// rest; the cell after the cut becomes a root and the upstream walk from the exit ends.
TEST_F(CGridTest, ARingNoRootReachesIsCutWhereTheWalkClosesIt) {
    auto grid = makeGrid({">.", "^<"});
    at(*grid, 1, 1).isTrigger = true;
    cgrid.repathGrid(*grid);
    EXPECT_EQ(names(grid->roots), (Names{"0,0"}));
    EXPECT_EQ(names(at(*grid, 0, 0).next), (Names{"1,0"}));
    EXPECT_EQ(names(at(*grid, 1, 0).next), (Names{"1,1"}));
    EXPECT_EQ(names(at(*grid, 1, 1).next), (Names{"0,1"}));
    EXPECT_TRUE(at(*grid, 0, 1).next.empty()) << "the link closing the ring is cut";
    EXPECT_TRUE(at(*grid, 0, 0).previous.empty());
    for (const char* upstream : {"0,0", "1,0", "1,1"})
        EXPECT_TRUE(grid->getCell(upstream[0] - '0', upstream[2] - '0')->isConnectedToTrigger) << upstream;
    EXPECT_FALSE(at(*grid, 0, 1).isConnectedToTrigger) << "downstream of the exit once the ring is cut";
}

// Graphs drawn by hand: root R (distance 1) feeding a few cells with given distances.
class LoopRemovalTest : public CGridTest {
protected:
    std::unique_ptr<Grid> grid = makeGrid({"......"});

    Cell& c(int i) { return at(*grid, i, 0); }
    void links(std::initializer_list<std::pair<int, int>> edges) {
        for (auto [from, to] : edges)
            cgrid.link(c(from), c(to), false);
    }
    void distances(std::initializer_list<int> values) {
        int i = 0;
        for (int d : values)
            c(i++).generatorDistance = d;
    }
    void removeLoops() {
        cgrid.processGridRoots(*grid);
        cgrid.removeGridLoops(*grid);
    }
};

TEST_F(LoopRemovalTest, AFallingBackLinkIsCut) {
    // R -> A -> B -> A with A nearer the generator than B.
    links({{0, 1}, {1, 2}, {2, 1}});
    distances({1, 2, 3});
    removeLoops();
    EXPECT_EQ(names(c(1).next), (Names{"2,0"}));
    EXPECT_TRUE(c(2).next.empty());
}

TEST_F(LoopRemovalTest, ALinkIntoACellReachedEarlierByAShorterWayIsCut) {
    // R -> T and R -> U -> V -> T: the walk reached T first, and T is nearer than V.
    links({{0, 1}, {0, 2}, {2, 3}, {3, 1}});
    distances({1, 2, 2, 3});
    removeLoops();
    EXPECT_TRUE(c(3).next.empty());
    EXPECT_EQ(names(c(0).next), (Names{"1,0", "2,0"}));
}

TEST_F(LoopRemovalTest, ACycleBackToAFartherCellIsCutWhereItFallsBack) {
    // R(1) -> X(3) -> Y(2) -> X: the walk goes into X a second time, which cuts X -> Y.
    links({{0, 1}, {1, 2}, {2, 1}});
    distances({1, 3, 2});
    removeLoops();
    EXPECT_TRUE(c(1).next.empty());
    EXPECT_EQ(names(c(2).next), (Names{"1,0"}));
}

TEST_F(LoopRemovalTest, ACycleOfEqualDistancesIsCutWhereItCloses) {
    // R -> A -> B -> C -> A, all three at distance 5: no distance tells which link falls back,
    // so the link that closes the cycle on the walk from R goes.
    links({{0, 1}, {1, 2}, {2, 3}, {3, 1}});
    distances({4, 5, 5, 5});
    removeLoops();
    EXPECT_TRUE(c(3).next.empty());
    EXPECT_EQ(names(c(1).next), (Names{"2,0"}));
    EXPECT_EQ(names(c(2).next), (Names{"3,0"}));
}

TEST_F(LoopRemovalTest, CellsAtDistanceZeroLinkingBackAreCut) {
    links({{0, 1}, {1, 2}, {2, 1}});
    distances({0, 0, 0});
    removeLoops();
    EXPECT_TRUE(c(2).next.empty());
}

TEST_F(LoopRemovalTest, TheUpstreamWalkEndsOnACycle) {
    links({{0, 1}, {1, 2}, {2, 3}, {3, 1}});
    cgrid.connectPreviousToTrigger(*grid, c(2));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(c(i).isConnectedToTrigger) << i;
    EXPECT_FALSE(c(4).isConnectedToTrigger);
}

} // namespace
