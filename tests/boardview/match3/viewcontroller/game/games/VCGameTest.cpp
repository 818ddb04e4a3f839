// The game view-controller of a match-3 run: the screen it makes and sets up, and the shuffle
// plays it waits on for the rules engine.
#include "match3/viewcontroller/game/games/VCGame.h"
#include "boardview/support/BoardTest.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/games/VGameMatch3.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/VCGameSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace {

using Cells = std::vector<match3::Cell*>;

// Sets up a run with the match-3 view-controllers on a 6 × 3 board but doesn't start it, so the
// tests call the game view-controller directly.
class VCGameTest : public board_test::BoardTest {
protected:
    VCGameTest() {
        m3 = std::make_shared<match3::CGameRunMatch3>();
        // The view-controllers are put on the run before init(), since the screen is taken from
        // the run right after it.
        match3::VCGameSet::forMatch3(*m3);
        auto played = std::make_shared<match3::Game>();
        // The middle row holds no gems.
        played->level->levelData = board_test::boardDocument(
            6, 3, [](unsigned, unsigned y) { return y == 1 ? orvane::Value::object() : orvane::Value("?"); });
        m3->init(main, played);
        screen = std::dynamic_pointer_cast<match3::VGame>(m3->vgame);
        root().addChild(screen);
    }
    // The screen leaves the stage before it is disposed. The run is released later, with the
    // fixture's fields.
    ~VCGameTest() override {
        screen->removeFromParent();
        screen->dispose();
    }
    match3::VCGame& vcgame() { return static_cast<match3::VCGame&>(*m3->vcgame); }
    // The six cells of a row from left to right. The order matters, as the shuffle test compares
    // whole lists.
    Cells row(int y) {
        Cells cells;
        for (int x = 0; x < 6; ++x)
            cells.push_back(m3->game->grid->getCell(x, y));
        return cells;
    }

    std::shared_ptr<match3::CGameRunMatch3> m3;
    std::shared_ptr<match3::VGame> screen;
};

TEST_F(VCGameTest, TheRunGetsTheMatch3ScreenSetUpAtTheDesignSize) {
    ASSERT_NE(screen, nullptr);
    // The exact class is compared, because the cast in the fixture would also accept another kind
    // of VGame.
    EXPECT_EQ(typeid(*screen), typeid(match3::VGameMatch3));
    EXPECT_EQ(vcgame().getVGame(), screen.get());
    EXPECT_EQ(screen->game, m3->game);
    EXPECT_EQ(screen->grid, m3->game->grid.get());
    EXPECT_EQ(screen->w(), 1080);
    EXPECT_EQ(screen->h(), 1920);
    ASSERT_NE(screen->vgrid, nullptr);
    // Six columns of 114 pixels make the grid 684 pixels wide.
    EXPECT_EQ(screen->vgrid->w(), 6 * 114);
}

// Checks both halves of a shuffle, before and after the gems change places, and the case with
// nothing to play.
TEST_F(VCGameTest, AShuffleResolvesWithItsCellsOnceTheirGemsHavePlayed) {
    std::vector<Cells> got;
    // Stores what each promise hands on. The list is captured by reference, so the order in which
    // the callbacks ran can be checked at the end.
    const auto keep = [&got](const Cells& cells) { got.push_back(cells); };
    const Cells empty = row(1);
    // A row without gems has no animation to wait for, so the promise is resolved on return and
    // the rules engine isn't held up.
    auto atOnce = vcgame().playShuffleBefore(empty);
    EXPECT_TRUE(atOnce.resolved());
    atOnce.then(keep);

    const Cells full = row(0);
    auto before = vcgame().playShuffleBefore(full);
    // Gems have to play first, so this one is pending until frames have passed.
    EXPECT_FALSE(before.completed());
    before.then(keep);
    frames(120);
    EXPECT_TRUE(before.resolved());
    auto after = vcgame().playShuffleAfter(full);
    after.then(keep);
    frames(120);
    EXPECT_TRUE(after.resolved());
    // Each promise gives back the very cells it was called with: the empty row first, then the
    // full row for each half.
    EXPECT_EQ(got, (std::vector<Cells>{empty, full, full}));
}

} // namespace
