/*
 * Checks which gems a move holds and when it lies inside a restricted set of cells. The moves are
 * given gems, not cells, so the fixture places both gems on a three-cell row before a test asks
 * isInRestricted, and leaves the third cell empty.
 */
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"

#include "board/BoardTestSupport.h"

#include <gtest/gtest.h>

namespace {

using board_test::colourGem;
using match3::Cell;
using match3::Gem;

class MoveTest : public testing::Test {
protected:
    std::unique_ptr<match3::Grid> grid = board_test::makeGrid(3, 1);
    std::shared_ptr<Gem> a = colourGem("red"), b = colourGem("blue");
    Cell* ca = grid->getCell(0, 0);
    Cell* cb = grid->getCell(1, 0);
    Cell* other = grid->getCell(2, 0);

    void SetUp() override {
        board_test::place(*grid, a, 0, 0);
        board_test::place(*grid, b, 1, 0);
    }
};

TEST_F(MoveTest, SwapIsInsideWhenBothCellsAreAllowed) {
    match3::MoveSwap swap(4, a.get(), b.get());
    EXPECT_EQ(swap.gems.size(), 2u);
    EXPECT_TRUE(swap.isInRestricted({ca, cb}));
    EXPECT_TRUE(swap.isInRestricted({cb, other, ca}));
    EXPECT_FALSE(swap.isInRestricted({ca}));
    EXPECT_FALSE(swap.isInRestricted({cb, other}));
}

TEST_F(MoveTest, SwapIntoAnEmptyCellIsNeverInside) {
    match3::MoveSwap swap(0, a.get(), nullptr);
    EXPECT_EQ(swap.gems.size(), 1u);
    // The set holds the gem's cell and an empty one, and the swap is still outside.
    EXPECT_FALSE(swap.isInRestricted({ca, other}));
    EXPECT_NO_THROW(swap.toString());
}

TEST_F(MoveTest, SwapKeepsTheMatchsGems) {
    std::vector<Gem*> all{a.get(), b.get(), a.get()};
    match3::MoveSwap swap(2, a.get(), b.get(), &all);
    // The list passed in is kept as it stands, so the repeated gem counts twice.
    EXPECT_EQ(swap.gems.size(), 3u);
    EXPECT_EQ(swap.swapped[1], b);
}

TEST_F(MoveTest, TapIsInsideOnlyForExactlyItsCell) {
    match3::MoveTap tap(10, *a);
    EXPECT_TRUE(tap.isInRestricted({ca}));
    EXPECT_FALSE(tap.isInRestricted({ca, cb}));
    EXPECT_FALSE(tap.isInRestricted({cb}));
    // A move without gems is inside even the empty set.
    EXPECT_TRUE(match3::Move(1).isInRestricted({}));
    EXPECT_EQ(tap.toString(), "[Move priority=10 gems=[Gem type=[Type null match=red variant=red] x=0 y=0]]");
}

} // namespace
