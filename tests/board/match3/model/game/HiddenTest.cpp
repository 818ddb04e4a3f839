/*
 * Checks how a hidden shape is laid out, turned, placed on a grid and found to be revealed or in
 * view. A shape holds offsets, an orientation and a reference point, and getCoords combines them
 * into board coordinates. The grid's addHidden links the shape and the cells it covers in both
 * directions, and removeHidden undoes both links. The questions about revealing and the viewport
 * are asked after addHidden, once those cells are known.
 */
#include "match3/model/game/Hidden.h"

#include "board/BoardTestSupport.h"
#include "match3/model/game/HiddenRectangle.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/LayerSpreader.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using board_test::makeGrid;
using match3::GridPoint;
using match3::Hidden;
using match3::HiddenRectangle;
using Points = std::vector<GridPoint>;

TEST(HiddenTest, RectangleShapeRowByRow) {
    HiddenRectangle rect(3, 2);
    EXPECT_EQ(rect.shape, (Points{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    rect.reference = {4, 1};
    EXPECT_EQ(rect.getCoords(), (Points{{4, 1}, {5, 1}, {6, 1}, {4, 2}, {5, 2}, {6, 2}}));
}

TEST(HiddenTest, OrientationTurnsTheShapeAboutItsFirstPoint) {
    struct Row {
        const char* orientation;
        double angle;
        GridPoint far;    // where (2, 0) lands
        GridPoint corner; // where (1, 1) lands
    };
    // With y growing downwards, "e" maps (x, y) to (-y, x), so (2, 0) lands on (0, 2) and (1, 1)
    // on (-1, 1). The letter "q" names no direction and must behave like "n" instead of failing.
    for (Row r : {Row{"n", 0, {2, 0}, {1, 1}}, Row{"e", std::numbers::pi / 2, {0, 2}, {-1, 1}},
                  Row{"s", std::numbers::pi, {-2, 0}, {-1, -1}}, Row{"w", -std::numbers::pi / 2, {0, -2}, {1, -1}},
                  Row{"q", 0, {2, 0}, {1, 1}}}) {
        HiddenRectangle rect(3, 2);
        rect.orientation = r.orientation;
        rect.reference = {5, 5};
        EXPECT_DOUBLE_EQ(rect.getAngle(), r.angle) << r.orientation;
        // The offsets run row by row, so in a 3 by 2 shape index 2 is (2, 0) and index 4 is (1,
        // 1). Index 0 is the pivot and stays on the reference in each orientation.
        const Points coords = rect.getCoords();
        EXPECT_EQ(coords[0], (GridPoint{5, 5})) << r.orientation;
        EXPECT_EQ(coords[2], (GridPoint{5 + r.far.x, 5 + r.far.y})) << r.orientation;
        EXPECT_EQ(coords[4], (GridPoint{5 + r.corner.x, 5 + r.corner.y})) << r.orientation;
    }
}

TEST(HiddenTest, PlacesOnlyInsideTheBoardAndRefusesOverlaps) {
    auto grid = makeGrid(4, 4);
    auto partly = std::make_shared<HiddenRectangle>(2, 2);
    // From (3, 3) a 2 by 2 shape reaches (4, 4), but the board ends at 3. canPlace says no, yet
    // addHidden still takes the shape and links the one cell that exists.
    partly->reference = {3, 3};
    EXPECT_FALSE(partly->canPlace(*grid));
    grid->addHidden(partly);
    ASSERT_EQ(partly->cells.size(), 1u);
    EXPECT_EQ(partly->cells.front(), grid->getCell(3, 3));
    EXPECT_EQ(grid->getCell(3, 3)->hidden, partly.get());

    auto overlapping = std::make_shared<HiddenRectangle>(1, 2);
    // This shape covers (3, 2) and (3, 3). Both are on the board, so the refusal comes from the
    // shape already holding (3, 3).
    overlapping->reference = {3, 2};
    EXPECT_FALSE(overlapping->canPlace(*grid));
    overlapping->reference = {0, 0};
    EXPECT_TRUE(overlapping->canPlace(*grid));

    grid->removeHidden(*partly);
    EXPECT_EQ(grid->getCell(3, 3)->hidden, nullptr);
    EXPECT_TRUE(partly->cells.empty());
    EXPECT_EQ(partly->grid, nullptr);
}

TEST(HiddenTest, RevealedOnceNoLayerOnItIsAlive) {
    auto grid = makeGrid(2, 1);
    auto shape = std::make_shared<HiddenRectangle>(2, 1);
    grid->addHidden(shape);
    EXPECT_TRUE(shape->checkRevealed());
    // A LayerSpreader leaves the shape revealed, while a plain Layer covers it. That layer need
    // not be taken off the cell: clearing isAlive is enough.
    grid->getCell(0, 0)->setLayer(std::make_shared<match3::LayerSpreader>());
    EXPECT_TRUE(shape->checkRevealed());
    grid->getCell(1, 0)->setLayer(std::make_shared<match3::Layer>());
    EXPECT_FALSE(shape->checkRevealed());
    grid->getCell(1, 0)->layer->isAlive = false;
    EXPECT_TRUE(shape->checkRevealed());
}

TEST(HiddenTest, InViewportWhenEveryCoveredCellIs) {
    auto grid = makeGrid(10, 2);
    auto shape = std::make_shared<HiddenRectangle>(2, 1);
    // Covers columns 7 and 8, which are in view with the viewport at 0 and at 1. From reference 8
    // the shape also needs column 9, which lies outside while the viewport is at 0.
    shape->reference = {7, 0};
    grid->addHidden(shape);
    EXPECT_TRUE(shape->isInViewport());
    grid->viewport.x = 1;
    EXPECT_TRUE(shape->isInViewport());
    grid->viewport.x = 0;
    shape->reference = {8, 0};
    // The covered cells are gathered by addHidden, so the shape is taken off and added again for
    // the new reference to count.
    grid->removeHidden(*shape);
    grid->addHidden(shape);
    EXPECT_FALSE(shape->isInViewport());
}

// Coordinates past any board are refused as they are read, before a shape is turned or moved, so
// that nothing overflows; a shape made in code past them covers nothing and is never placed.
TEST(HiddenTest, CoordinatesPastAnyBoardAreRefused) {
    const std::string big = std::to_string(Hidden::MAX_COORDINATE + 1);
    // The limits hold for offsets, reference and rectangle sizes alike. -2147483648 has no
    // positive counterpart in a 32-bit int, so turning it would overflow, and 4294967295 would
    // become -1 if narrowed to one.
    for (const std::string& doc : std::vector<std::string>{
             R"({"shape": [[0, 0], [)" + big + R"(, 0]]})", R"({"shape": [[0, 0], [0, -2147483648]]})",
             R"({"shape": [[0, 0]], "ref": [2147483647, 0]})", R"({"rect": [)" + big + R"(, 1]})",
             R"({"rect": [1, 4294967295]})"}) {
        SCOPED_TRACE(doc);
        EXPECT_THROW(Hidden::fromJSON(orvane::Value::parse(doc)), std::invalid_argument);
    }
    const std::string edge = std::to_string(Hidden::MAX_COORDINATE);
    const auto far = Hidden::fromJSON(orvane::Value::parse(R"({"shape": [[0, 0], [)" + edge + R"(, 0]], "ref": [-)" +
                                                           edge + R"(, 0], "orientation": "s"})"));
    // The limit itself is accepted. Turning by "s" sends the offset to -MAX_COORDINATE, and adding
    // the reference doubles that, so twice the limit still has to fit the coordinate type.
    EXPECT_EQ(far->getCoords(), (Points{{-Hidden::MAX_COORDINATE, 0}, {-2 * Hidden::MAX_COORDINATE, 0}}));

    Hidden made("black", "", {{0, 0}, {2147483647, -2147483647}});
    EXPECT_TRUE(made.getCoords().empty());
    EXPECT_FALSE(made.canPlace(*makeGrid(4, 4)));
}

} // namespace
