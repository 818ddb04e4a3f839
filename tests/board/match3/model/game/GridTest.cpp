/*
 * Checks the grid as the owner of cells, gems, walls, teleporters and hidden shapes. Adding or
 * removing an element has to keep several views in step: the cell's slot, the element lists, the
 * lookups by colour and kind, and the links between cells. Changes that affect how gems flow must
 * also clear isPathValid, so the tests set it to true just before such a change. Resizing puts all
 * of this together, since it has to drop whatever lies outside and leave no link to a dropped
 * cell.
 */
#include "match3/model/game/Grid.h"

#include "board/BoardTestSupport.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/HiddenRectangle.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using board_test::colourGem;
using board_test::makeGem;
using board_test::makeGrid;
using board_test::place;
using match3::Cell;
using match3::Gem;
using match3::Grid;
using match3::GridRect;

// A missing cell becomes (-1, -1), so expected lists can show where a null stands.
std::vector<std::pair<int, int>> coords(const Grid::CellList& cells) {
    std::vector<std::pair<int, int>> out;
    for (const Cell* c : cells)
        out.emplace_back(c ? static_cast<int>(c->gridX) : -1, c ? static_cast<int>(c->gridY) : -1);
    return out;
}

// Plain pointers let the lists be compared by identity, since two red gems would otherwise be hard
// to tell apart.
std::vector<Gem*> raw(const Grid::GemList& gems) {
    std::vector<Gem*> out;
    for (const auto& g : gems)
        out.push_back(g.get());
    return out;
}

// A kind derived from the ordinary one, for the exact-class lookups.
class TypeNormalSkin : public match3::TypeNormal {
public:
    using TypeNormal::TypeNormal;
};

// The viewport shrinks with the board but does not grow back: 10 by 14 is cut to 9 by 12, then 7
// by 9 shrinks it, and a return to 9 by 12 leaves 7 by 9. Its offset survives each setSize, as y =
// 2 shows.
TEST(GridTest, ViewportIsAtMostNineByTwelveAndNeverGrowsBack) {
    Grid grid;
    EXPECT_EQ(grid.bounds, (GridRect{0, 0, 1, 1}));
    EXPECT_EQ(grid.viewport, (GridRect{0, 0, 1, 1}));
    grid.setSize(10, 14);
    EXPECT_EQ(grid.viewport, (GridRect{0, 0, 9, 12}));
    EXPECT_EQ(grid.bounds, (GridRect{0, 0, 10, 14}));
    grid.viewport.y = 2;
    grid.setSize(7, 9);
    EXPECT_EQ(grid.viewport, (GridRect{0, 2, 7, 9}));
    grid.setSize(9, 12);
    EXPECT_EQ(grid.viewport, (GridRect{0, 2, 7, 9}));
    EXPECT_EQ(grid.cells.size(), 108u);
}

TEST(GridTest, CentralCellIsTheMiddleOfTheViewport) {
    auto grid = makeGrid(11, 14);
    // The viewport is 9 by 12, so whole-number halves give (4, 6). The board's own size of 11 by
    // 14 plays no part, and moving the viewport by (2, 1) moves the centre to (6, 7).
    EXPECT_EQ(grid->centralCell(), grid->getCell(4, 6));
    grid->viewport.x = 2;
    grid->viewport.y = 1;
    EXPECT_EQ(grid->centralCell(), grid->getCell(6, 7));
}

TEST(GridTest, CellLookupsInsideTheBoardAndTheViewport) {
    auto grid = makeGrid(10, 13);
    // Cells are stored row by row, so (9, 12) sits at 12 * 10 + 9 = 129, the last of 130.
    EXPECT_EQ(grid->getCell(9, 12), grid->cells[12 * 10 + 9].get());
    EXPECT_EQ(grid->getCell(10, 0), nullptr);
    EXPECT_EQ(grid->getCell(-1, 0), nullptr);
    EXPECT_EQ(grid->getCellInViewport(9, 0), nullptr);
    // Column 9 is on the board but outside the 9-wide viewport; passing true makes the lookup use
    // the whole grid.
    EXPECT_NE(grid->getCellDynamic(9, 0, true), nullptr);
    EXPECT_FALSE(grid->isInViewport(nullptr));
    EXPECT_FALSE(grid->getCell(0, 12)->isInViewport());
    EXPECT_TRUE(grid->getCell(8, 11)->isInViewport());
    // Places beyond the board stay in the list as nulls, so a 3 by 2 rectangle gives 6 entries and
    // a position in the list still tells the place in the rectangle. Column 10 does not exist,
    // hence the third and sixth.
    EXPECT_EQ(coords(grid->getCells({8, 11, 3, 2})),
              (std::vector<std::pair<int, int>>{{8, 11}, {9, 11}, {-1, -1}, {8, 12}, {9, 12}, {-1, -1}}));
}

TEST(GridTest, NeighboursInOrderAndInsideTheArea) {
    auto grid = makeGrid(10, 12);
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(coords(grid->getNeighboursOf(*grid->getCell(0, 0))), (P{{1, 0}, {0, 1}}));
    // Neighbours come row by row: above, left, right, below. The diagonal form keeps the same
    // reading order.
    EXPECT_EQ(coords(grid->getNeighboursOf(*grid->getCell(3, 3))), (P{{3, 2}, {2, 3}, {4, 3}, {3, 4}}));
    EXPECT_EQ(coords(grid->getNeighboursOf(*grid->getCell(3, 3), true)),
              (P{{2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}));
    // Column 9 lies outside the 9-wide viewport.
    EXPECT_EQ(coords(grid->getNeighboursOf(*grid->getCell(9, 5))), (P{{8, 5}}));
    EXPECT_EQ(coords(grid->getNeighboursOf(*grid->getCell(9, 5), false, true)), (P{{9, 4}, {8, 5}, {9, 6}}));
    // The overload with a list clears it before filling it, so the five old nulls must be gone. It
    // returns that same list.
    Grid::CellList reused{nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(&grid->getNeighboursOf(*grid->getCell(8, 11), reused), &reused);
    EXPECT_EQ(coords(reused), (P{{8, 10}, {7, 11}}));
}

TEST(GridTest, CellsInRadius) {
    auto grid = makeGrid(9, 12);
    // Radius 2.5 covers the 5 by 5 square around the centre without its corners, which lie about
    // 2.83 away: 25 - 4 = 21.
    const Grid::CellList zone = grid->getCellsInRadius(4, 5, 2.5);
    EXPECT_EQ(zone.size(), 21u);
    std::set<std::pair<int, int>> found;
    for (auto p : coords(zone))
        found.insert(p);
    for (auto corner : {std::pair{2, 3}, {6, 3}, {2, 7}, {6, 7}})
        EXPECT_FALSE(found.count(corner));
    // The list runs from the top row. (2, 3) is one of the missing corners, so the first cell is
    // (3, 3).
    EXPECT_EQ(coords(zone).front(), (std::pair{3, 3}));
    EXPECT_EQ(grid->getCellsInRadius(4, 5, 4.5).size(), 69u);
    // In the corner only the cell itself, the one to the right and the one below remain. Both
    // neighbours are exactly 1 away, so a distance equal to the radius counts.
    EXPECT_EQ(grid->getCellsInRadius(0, 0, 1).size(), 3u);
    EXPECT_EQ(grid->getCellsInRadius(4, 5, 0).size(), 1u);
}

TEST(GridTest, AddingAGemRefusesCellsThatCannotTakeIt) {
    auto grid = makeGrid(3, 2);
    place(*grid, colourGem("red"), 1, 0);
    auto second = colourGem("blue");
    // addGem finds the cell from the gem's own x and y, so moving those picks the cell being
    // tried. (1, 0) is already taken.
    second->x = 1;
    try {
        grid->addGem(second);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "addGem: cant add gem 1,0 state:true,true,[Gem type=[Type null match=red variant=red] "
                               "x=1 y=0]");
    }
    // The remaining refusals are a disabled cell, a column just past the board's three, and a
    // position halfway between two cells.
    grid->getCell(2, 1)->isEnabled = false;
    second->x = 2;
    second->y = 1;
    EXPECT_THROW(grid->addGem(second), std::logic_error);
    second->x = 3;
    EXPECT_THROW(grid->addGem(second), std::logic_error);
    second->x = 0.5;
    EXPECT_THROW(grid->addGem(second), std::logic_error);
    // A gem on the board already is not listed twice, and its cell stays as it was.
    EXPECT_THROW(grid->addGemToCell(grid->gems.front(), *grid->getCell(0, 0)), std::logic_error);
    // A refused add must change nothing, neither the slot nor either list. "all" is the list that
    // holds gems of any colour.
    EXPECT_EQ(grid->getCell(0, 0)->gem, nullptr);
    EXPECT_EQ(grid->gems.size(), 1u);
    EXPECT_EQ(grid->gemsByMatch["all"].size(), 1u);
}

// Follows four gems through the lookups. getGemsByType wants the exact class, so the skin is
// missing there, while the lookups by type match and by underlying type also return gems of a
// derived class.
TEST(GridTest, IndexesFollowAddMoveAndRemove) {
    auto grid = makeGrid(4, 4);
    auto red = colourGem("red");
    auto blue = colourGem("blue");
    auto skin = makeGem(std::make_shared<TypeNormalSkin>("red"));
    auto box = makeGem(std::make_shared<match3::TypeBox>(), 1, false);
    place(*grid, red, 0, 0);
    place(*grid, blue, 1, 0);
    place(*grid, skin, 2, 0);
    place(*grid, box, 3, 3);
    EXPECT_EQ(red->grid, grid.get());
    EXPECT_EQ(grid->getGem(0, 0), red.get());
    EXPECT_EQ(grid->elements.size(), 4u);

    EXPECT_EQ(raw(grid->getGemsByType<match3::TypeNormal>("all")), (std::vector<Gem*>{red.get(), blue.get()}));
    EXPECT_EQ(raw(grid->getGemsByType<match3::TypeNormal>("red")), (std::vector<Gem*>{red.get()}));
    EXPECT_EQ(raw(grid->getGemsOrUnderlyingByTypeMatch<match3::TypeNormal>("red")),
              (std::vector<Gem*>{red.get(), skin.get()}));
    EXPECT_EQ(raw(grid->getGemsByTypeMatch("red")), (std::vector<Gem*>{red.get(), skin.get()}));
    EXPECT_EQ(grid->getGemsByTypeMatch("all").size(), 4u);
    EXPECT_EQ(raw(grid->getGemsByTypeMatch("box")), (std::vector<Gem*>{box.get()}));

    // A gem that cannot act is not listed.
    blue->isAlive = false;
    // The check is made when the list is asked for, not when the gem is added, so setting isAlive
    // back is enough to list blue again.
    EXPECT_TRUE(grid->getGemsByTypeMatch("blue").empty());
    blue->isAlive = true;

    // A move changes the cells, so the rectangle queries follow it.
    const GridRect topLeft{0, 0, 2, 2};
    EXPECT_EQ(raw(grid->getGemsByTypeMatch("all", &topLeft)), (std::vector<Gem*>{red.get(), blue.get()}));
    Cell* from = red->cell;
    Cell* to = grid->getCell(0, 3);
    // A move by hand has to change both slots, the gem's cell pointer and its coordinates. The
    // local red keeps the gem alive while no cell holds it.
    from->gem.reset();
    to->gem = red;
    red->cell = to;
    red->x = 0;
    red->y = 3;
    EXPECT_EQ(raw(grid->getGemsByTypeMatch("all", &topLeft)), (std::vector<Gem*>{blue.get()}));
    EXPECT_EQ(raw(grid->getGemsByType<match3::TypeNormal>("all", &topLeft)), (std::vector<Gem*>{blue.get()}));

    // A new colour is indexed once the gem is removed and added again.
    grid->removeGem(*blue);
    blue->type = std::make_shared<match3::TypeNormal>("green");
    place(*grid, blue, 1, 0);
    EXPECT_TRUE(grid->getGemsByTypeMatch("blue").empty());
    EXPECT_EQ(raw(grid->getGemsByTypeMatch("green")), (std::vector<Gem*>{blue.get()}));

    grid->removeGem(*red);
    EXPECT_EQ(red->cell, nullptr);
    EXPECT_EQ(red->grid, nullptr);
    // The gem was moved by hand before, so removal must empty the cell it stands in now, not the
    // one it was added to.
    EXPECT_EQ(to->gem, nullptr);
    EXPECT_TRUE(grid->getGemsByType<match3::TypeNormal>("red").empty());
    EXPECT_EQ(grid->gems.size(), 3u);
    EXPECT_EQ(grid->gemsByMatch["all"].size(), 3u);
    EXPECT_EQ(grid->elements.size(), 3u);
}

// The lookup looks through the wrapper at the red gem inside but returns the wrapper itself, since
// that is the gem on the board. Asking for "all" therefore gives the wrapper and the blue gem.
TEST(GridTest, UnderlyingLookupLooksInsideWrappers) {
    board_test::TestGemFactory factory;
    auto grid = makeGrid(3, 1);
    auto wrapper = factory.createGemFromTemplate(orvane::Value{{"type", "wrapper"}, {"gem", "red"}});
    place(*grid, wrapper, 0, 0);
    place(*grid, colourGem("blue"), 1, 0);
    EXPECT_EQ(raw(grid->getGemsOrUnderlyingByTypeMatch<match3::TypeNormal>("red")), (std::vector<Gem*>{wrapper.get()}));
    EXPECT_EQ(grid->getGemsOrUnderlyingByTypeMatch<match3::TypeNormal>("all").size(), 2u);
    // A wrapper can also be found by its own kind. The extra argument narrows the answer: "m"
    // finds this one and "n" does not.
    EXPECT_EQ(raw(grid->getGemsOrUnderlyingByTypeMatch<match3::TypeWrapper>("", "m")),
              (std::vector<Gem*>{wrapper.get()}));
    EXPECT_TRUE(grid->getGemsOrUnderlyingByTypeMatch<match3::TypeWrapper>("", "n").empty());
    // getGemsByType looks only at the gem's own type, so the red gem inside the wrapper is not
    // found.
    EXPECT_TRUE(grid->getGemsByType<match3::TypeNormal>("red").empty());
}

TEST(GridTest, ImmovableGemLocksItsCell) {
    auto grid = makeGrid(2, 1);
    auto box = makeGem(std::make_shared<match3::TypeBox>(), 1, false);
    // Set before the gem is placed, because placing it is what closes the cell.
    box->canMove = false;
    grid->isPathValid = true;
    place(*grid, box, 0, 0);
    Cell& cell = *grid->getCell(0, 0);
    EXPECT_FALSE(cell.isOpen);
    EXPECT_FALSE(grid->isPathValid);
    grid->isPathValid = true;
    // Locking a cell that is already closed changes nothing, so the paths stay valid and need no
    // rebuilding.
    grid->lockCell(cell);
    EXPECT_TRUE(grid->isPathValid);
    grid->removeGem(*box);
    EXPECT_TRUE(cell.isOpen);
    EXPECT_FALSE(grid->isPathValid);
}

TEST(GridTest, RemovingAGemTwiceIsRefused) {
    auto grid = makeGrid(3, 3);
    auto gem = colourGem("red");
    place(*grid, gem, 2, 1);
    grid->removeGem(*gem);
    // The coordinates are set again so that the message has known numbers to show. The refusal
    // does not depend on them: the gem is no longer on the board.
    gem->x = 2;
    gem->y = 1;
    try {
        grid->removeGem(*gem);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "remove: cant remove2,1");
    }
}

// A falling gem is known to two cells: the one it enters holds it, and the one it leaves points at
// it through leaving. That second pointer is a plain one, so if removal left it behind the cell
// would refer to a gem that may be gone.
TEST(GridTest, RemovingAFallingGemClearsItsLeavingCell) {
    auto grid = makeGrid(1, 2);
    auto gem = colourGem("red");
    place(*grid, gem, 0, 1);
    Cell* above = grid->getCell(0, 0);
    gem->isMoving = true;
    gem->from = above;
    above->leaving = gem.get();
    grid->removeGem(*gem);
    EXPECT_EQ(above->leaving, nullptr);
    EXPECT_EQ(gem->from, nullptr);
}

TEST(GridTest, RemovingTheFirstGemRepeatedlyEmptiesTheBoard) {
    auto grid = makeGrid(3, 3);
    for (int i = 0; i < 9; ++i)
        place(*grid, colourGem("red"), i % 3, i / 3);
    // front() is asked for anew on each pass, because removing a gem changes the list. An iterator
    // or a loop over the list would not survive this.
    while (!grid->gems.empty())
        grid->removeGem(*grid->gems.front());
    EXPECT_TRUE(grid->elements.empty());
    EXPECT_TRUE(grid->gemsByMatch["red"].empty());
}

TEST(GridTest, WallsAreStoredOnBothSides) {
    auto grid = makeGrid(5, 5);
    grid->isPathValid = true;
    auto wall = std::make_shared<match3::Wall>(2, 3, 2, 4);
    grid->addWall(wall);
    EXPECT_FALSE(grid->isPathValid);
    // One wall object is seen from two cells: the upper one has it on its south side, the lower
    // one on its north side.
    EXPECT_EQ(grid->getCell(2, 3)->wall("s"), wall.get());
    EXPECT_EQ(grid->getCell(2, 4)->wall("n"), wall.get());
    EXPECT_EQ(grid->getWall(2, 3, 2, 4), wall.get());
    // getWall compares the ends in the order they were given, so the same pair turned round finds
    // nothing.
    EXPECT_EQ(grid->getWall(2, 4, 2, 3), nullptr);
    auto left = std::make_shared<match3::Wall>(1, 1, 0, 1);
    grid->addWall(left);
    EXPECT_EQ(grid->getCell(1, 1)->wall("w"), left.get());
    EXPECT_EQ(grid->getCell(0, 1)->wall("e"), left.get());

    grid->removeWall(*wall);
    EXPECT_EQ(grid->getCell(2, 3)->wall("s"), nullptr);
    EXPECT_EQ(grid->getCell(2, 4)->wall("n"), nullptr);
    // Removal clears both cells' sides and also the wall's own link to its cell.
    EXPECT_EQ(wall->from, nullptr);
    EXPECT_EQ(grid->walls.size(), 1u);

    // The first wall ends at column 5, just off a board 5 wide, and the second joins two diagonal
    // cells. Neither may be listed.
    EXPECT_THROW(grid->addWall(std::make_shared<match3::Wall>(4, 4, 5, 4)), std::logic_error);
    EXPECT_THROW(grid->addWall(std::make_shared<match3::Wall>(0, 0, 1, 1)), std::logic_error);
    EXPECT_EQ(grid->walls.size(), 1u);
}

TEST(GridTest, TeleportersLinkTheirCells) {
    auto grid = makeGrid(3, 5);
    auto t = std::make_shared<match3::Teleporter>(0, 0, 2, 4);
    grid->isPathValid = true;
    grid->addTeleporter(t);
    // The entrance cell points straight at the exit, so removing the teleporter has to reset that
    // pointer as well as the list.
    EXPECT_EQ(grid->getCell(0, 0)->teleport, grid->getCell(2, 4));
    EXPECT_EQ(grid->getTeleporter(0, 0, 2, 4), t.get());
    EXPECT_FALSE(grid->isPathValid);
    grid->removeTeleporter(*t);
    EXPECT_EQ(grid->getCell(0, 0)->teleport, nullptr);
    EXPECT_EQ(grid->getTeleporter(0, 0, 2, 4), nullptr);
    EXPECT_TRUE(grid->elements.empty());
    // The exit would be in column 3 of a board that has columns 0 to 2.
    EXPECT_THROW(grid->addTeleporter(std::make_shared<match3::Teleporter>(0, 0, 3, 0)), std::logic_error);
}

// The shrink from 5 by 5 to 4 by 3 keeps columns 0 to 3 and rows 0 to 2. The setup places one of
// each kind inside and one that loses at least one of its cells: the blue gem goes by its column,
// the box by its row, the second wall loses its far end and the teleporter its exit.
TEST(GridTest, ResizeKeepsCellsAndDropsWhatFallsOutside) {
    auto grid = makeGrid(5, 5);
    // Marks the cell, so that finding the flag later shows the old cell was kept and not replaced
    // by a fresh one.
    grid->getCell(1, 1)->isGenerator = true;
    auto kept = colourGem("red");
    auto lost = colourGem("blue");
    auto lostBox = makeGem(std::make_shared<match3::TypeBox>(), 1, false);
    place(*grid, kept, 1, 1);
    place(*grid, lost, 4, 0);
    place(*grid, lostBox, 0, 4);
    grid->addWall(std::make_shared<match3::Wall>(0, 0, 1, 0));
    grid->addWall(std::make_shared<match3::Wall>(3, 0, 4, 0));
    grid->addTeleporter(std::make_shared<match3::Teleporter>(0, 0, 0, 4));
    grid->addHidden(std::make_shared<match3::HiddenRectangle>(2, 2));
    auto outside = std::make_shared<match3::HiddenRectangle>(2, 2);
    // Set before the shape is added, so it covers the cells from (3, 3) to (4, 4), all of which
    // fall outside.
    outside->reference = {3, 3};
    grid->addHidden(outside);
    // Flow links from a kept cell into a dropped one.
    Cell* dropped = grid->getCell(0, 3);
    // These are plain pointers to a cell in row 3, which the resize destroys. next, teleport and
    // roots must each drop it, or they would point at freed memory.
    grid->getCell(0, 2)->next.push_back(dropped);
    grid->getCell(0, 2)->teleport = dropped;
    grid->roots.push_back(dropped);
    grid->isPathValid = true;

    grid->resize(4, 3);
    EXPECT_EQ(grid->cellsX, 4u);
    EXPECT_EQ(grid->cells.size(), 12u);
    EXPECT_TRUE(grid->getCell(1, 1)->isGenerator);
    EXPECT_EQ(grid->getGem(1, 1), kept.get());
    EXPECT_EQ(raw(grid->gems.toList()), (std::vector<Gem*>{kept.get()}));
    EXPECT_EQ(raw(grid->getGemsByTypeMatch("all")), (std::vector<Gem*>{kept.get()}));
    EXPECT_TRUE(grid->getGemsByTypeMatch("blue").empty());
    EXPECT_TRUE(grid->getGemsByTypeMatch("box").empty());
    // The test still holds the gem, so it can see that the lost gem no longer points at its old
    // cell.
    EXPECT_EQ(lost->cell, nullptr);
    EXPECT_EQ(grid->walls.size(), 1u);
    EXPECT_TRUE(grid->teleporters.empty());
    EXPECT_EQ(grid->getCell(0, 0)->teleport, nullptr);
    ASSERT_EQ(grid->hidden.size(), 1u);
    EXPECT_EQ(grid->hidden.front()->cells.size(), 4u);
    EXPECT_TRUE(grid->getCell(0, 2)->next.empty());
    EXPECT_EQ(grid->getCell(0, 2)->teleport, nullptr);
    EXPECT_TRUE(grid->roots.empty());
    EXPECT_EQ(grid->elements.size(), 3u); // the kept gem, wall and hidden shape
    EXPECT_FALSE(grid->isPathValid);

    // Growing changes where kept cells are stored: (1, 1) moves from index 1 * 4 + 1 = 5 to 1 * 6
    // + 1 = 7. The loop checks that old and new cells alike know their grid and are found at their
    // own coordinates.
    grid->resize(6, 4);
    EXPECT_EQ(grid->cells.size(), 24u);
    for (const auto& cell : grid->cells) {
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->grid, grid.get());
        EXPECT_EQ(grid->getCell(static_cast<int>(cell->gridX), static_cast<int>(cell->gridY)), cell.get());
    }
    EXPECT_TRUE(grid->getCell(1, 1)->isGenerator);
    EXPECT_EQ(grid->getGem(1, 1), kept.get());
    // The earlier shrink cut the viewport to 4 by 3, and growing the board does not widen it.
    EXPECT_EQ(grid->viewport, (GridRect{0, 0, 4, 3}));
}

TEST(GridTest, WritesTheLevelDocumentShape) {
    auto grid = makeGrid(2, 2);
    grid->getCell(1, 1)->isEnabled = false;
    grid->getCell(1, 0)->isGenerator = true;
    place(*grid, colourGem("red"), 0, 0);
    // Cells are written row by row: red at (0, 0), the generator at (1, 0), a plain cell as {} and
    // the disabled one as null. The lists of walls, teleporters and hidden shapes are left out
    // while they are empty.
    EXPECT_EQ(grid->toJSON(), orvane::Value::parse(R"({"size":[2,2],"cells":["red",{"gen":true},{},null]})"));
    grid->addWall(std::make_shared<match3::Wall>(0, 0, 0, 1));
    grid->addTeleporter(std::make_shared<match3::Teleporter>(1, 0, 0, 1));
    auto shape = std::make_shared<match3::HiddenRectangle>(1, 1);
    grid->addHidden(shape);
    EXPECT_EQ(grid->toJSON(), orvane::Value::parse(R"({"size":[2,2],"cells":["red",{"gen":true},{},null],
        "teleporters":[[1,0,0,1]],"walls":[[0,0,0,1]],
        "hidden":[{"type":"black","variant":"black","rect":[1,1],"ref":[0,0]}]})"));
}

TEST(GridTest, SortsCellsByDistance) {
    auto grid = makeGrid(5, 5);
    Grid::CellList cells{grid->getCell(4, 4), grid->getCell(2, 2), grid->getCell(0, 2), grid->getCell(3, 2)};
    // The point (3, 2) is fixed when the comparator is made. The distances are 0 for (3, 2), 1 for
    // (2, 2), about 2.24 for (4, 4) and 3 for (0, 2), so a diagonal cell can come before one in
    // the same row.
    std::stable_sort(cells.begin(), cells.end(), Grid::sortCellsByDistance(3, 2));
    EXPECT_EQ(coords(cells), (std::vector<std::pair<int, int>>{{3, 2}, {2, 2}, {4, 4}, {0, 2}}));
}

} // namespace
