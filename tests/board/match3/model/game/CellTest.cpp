/*
 * Checks a cell's conveyor direction, its walls, the rule for which cell may feed which, and the
 * level entry it writes. The path and wall cases take cells from a small grid, because walls are
 * added through the grid and read back from the cells on either side. The path case changes one
 * condition at a time on shared cells and mostly puts it back, so its steps depend on their order.
 */
#include "match3/model/game/Cell.h"

#include "board/BoardTestSupport.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/LayerSpreader.h"
#include "match3/model/game/Wall.h"

#include <gtest/gtest.h>

namespace {

using board_test::colourGem;
using board_test::makeGrid;
using board_test::place;
using match3::Cell;
using orvane::Value;

// A new cell already moves down, as type 0 does. Type 4 moves nowhere: both deltas are 0.
TEST(CellTest, ConveyTypeSetsTheDelta) {
    struct Row {
        unsigned type;
        int dx, dy;
    };
    Cell cell;
    EXPECT_TRUE(cell.isOpen);
    EXPECT_EQ(cell.dy, 1);
    for (Row r : {Row{0, 0, 1}, Row{1, -1, 0}, Row{2, 0, -1}, Row{3, 1, 0}, Row{4, 0, 0}}) {
        cell.setConveyType(r.type);
        EXPECT_EQ(cell.dx, r.dx) << r.type;
        EXPECT_EQ(cell.dy, r.dy) << r.type;
    }
    // A refused type leaves the cell as it was, so the 4 from the last row of the loop still
    // stands.
    EXPECT_THROW(cell.setConveyType(5), std::invalid_argument);
    EXPECT_EQ(cell.conveyType(), 4u);
    EXPECT_FALSE(Cell(false).isOpen);
}

// y grows downwards, so moving by (0, 1) enters through the north side. When both deltas are set
// the horizontal one decides: (1, 1) gives "w".
TEST(CellTest, WallDirectionIsTheSideAMovementEntersBy) {
    EXPECT_EQ(Cell::getWallDirection(-1, 0), "e");
    EXPECT_EQ(Cell::getWallDirection(1, 1), "w");
    EXPECT_EQ(Cell::getWallDirection(0, -1), "s");
    EXPECT_EQ(Cell::getWallDirection(0, 1), "n");
    EXPECT_EQ(Cell::getWallDirection(0, 0), "");
}

TEST(CellTest, WallBetweenNeighboursAndAlongTheVerticalFirstWayForDiagonals) {
    auto grid = makeGrid(3, 3);
    Cell& centre = *grid->getCell(1, 1);
    EXPECT_FALSE(centre.hasWallBetween(*grid->getCell(1, 2)));
    grid->addWall(std::make_shared<match3::Wall>(1, 1, 1, 2));
    EXPECT_TRUE(centre.hasWallBetween(*grid->getCell(1, 2)));
    EXPECT_TRUE(grid->getCell(1, 2)->hasWallBetween(centre));
    // Down-right goes through the centre's south side first.
    EXPECT_TRUE(centre.hasWallBetween(*grid->getCell(2, 2)));
    // Up-left from below-right: the other cell's east side, towards this column.
    grid->addWall(std::make_shared<match3::Wall>(0, 0, 1, 0));
    EXPECT_TRUE(grid->getCell(1, 1)->hasWallBetween(*grid->getCell(0, 0)));
    // From (2, 0) to (1, 1) the way runs down to (2, 1) and then left. Neither wall lies on it, so
    // the diagonal is free.
    EXPECT_FALSE(grid->getCell(2, 0)->hasWallBetween(*grid->getCell(1, 1)));
}

TEST(CellTest, CanPathTo) {
    auto grid = makeGrid(3, 3);
    Cell& top = *grid->getCell(1, 0);
    Cell& mid = *grid->getCell(1, 1);
    EXPECT_TRUE(top.canPathTo(&mid));
    EXPECT_FALSE(top.canPathTo(nullptr));
    EXPECT_FALSE(top.canPathTo(&top));

    mid.isGenerator = true;
    EXPECT_FALSE(top.canPathTo(&mid));
    mid.isGenerator = false;

    mid.isOpen = false;
    EXPECT_FALSE(top.canPathTo(&mid));
    mid.isOpen = true;

    // A link recorded at either end is enough to refuse a second one: first only top lists mid,
    // then only mid lists top.
    top.next.push_back(&mid);
    EXPECT_FALSE(top.canPathTo(&mid));
    top.next.clear();
    mid.previous.push_back(&top);
    EXPECT_FALSE(top.canPathTo(&mid));
    mid.previous.clear();

    // Opposed conveyors: down into up.
    mid.setConveyType(Cell::CONVEY_UP);
    EXPECT_FALSE(top.canPathTo(&mid));
    // An up conveyor without a straight link yet may feed a cell that does not convey up.
    EXPECT_TRUE(mid.canPathTo(&top));
    mid.nextStraight.push_back(grid->getCell(1, 2));
    EXPECT_FALSE(mid.canPathTo(&top));

    // These cells are two columns apart, yet the last check accepts the pair, so canPathTo does
    // not itself ask for neighbours. What refuses the first attempt is that the conveyors face
    // each other.
    Cell& left = *grid->getCell(0, 1);
    Cell& right = *grid->getCell(2, 1);
    left.setConveyType(Cell::CONVEY_RIGHT);
    right.setConveyType(Cell::CONVEY_LEFT);
    EXPECT_FALSE(left.canPathTo(&right));
    right.setConveyType(Cell::CONVEY_TELEPORT);
    EXPECT_TRUE(left.canPathTo(&right));

    grid->addWall(std::make_shared<match3::Wall>(0, 2, 1, 2));
    EXPECT_FALSE(grid->getCell(0, 2)->canPathTo(grid->getCell(1, 2)));
}

TEST(CellTest, WritesItsLevelEntry) {
    auto grid = makeGrid(4, 2);
    const auto entry = [&](int x, int y) { return grid->getCell(x, y)->toJSON(); };
    EXPECT_EQ(entry(0, 0), Value::object());
    grid->getCell(0, 0)->isEnabled = false;
    EXPECT_TRUE(entry(0, 0).is_null());

    place(*grid, colourGem("green"), 1, 0);
    EXPECT_EQ(entry(1, 0), "green");
    // With a layer present the gem's bare string moves under a "gem" key. The layer's "blue" is
    // left out because it is the default match.
    grid->getCell(1, 0)->setLayer(std::make_shared<match3::Layer>("", "blue", 2));
    EXPECT_EQ(grid->getCell(1, 0)->layer->cell, grid->getCell(1, 0));
    EXPECT_EQ(entry(1, 0), Value::parse(R"({"layer":{"lives":2},"gem":"green"})"));

    Cell& all = *grid->getCell(2, 0);
    all.setConveyType(Cell::CONVEY_LEFT);
    all.isGenerator = true;
    all.isTrigger = true;
    all.setLayer(std::make_shared<match3::LayerSpreader>());
    // Comparing the dumped text also fixes the order of the keys. The spreader's default match is
    // not written.
    EXPECT_EQ(all.toJSON().dump(), R"({"convey":1,"gen":true,"drop":true,"layer":{"type":"spreader"}})");

    board_test::TestGemFactory factory;
    place(*grid, factory.createGemFromTemplate(Value::parse(R"({"type":"box","lives":2})")), 3, 0);
    EXPECT_EQ(entry(3, 0), Value::parse(R"({"gem":{"type":"box","lives":2}})"));
    EXPECT_EQ(grid->getCell(3, 1)->toString(), "[Cell gridX=3 gridY=1]");
}

} // namespace
