// The cell view-controller's selector of booster targets: made after its assets load, moved and
// shown again, faded, removed; and what becomes of selections and unselections made while the
// first load is still pending.
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "boardview/support/BoardTest.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/cells/VCellSelector.h"
#include "match3/view/game/cells/VCellTest.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "orvane/promise/Deferred.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/view/game/cells/VCellPWK.h"
#include "pwk/viewcontroller/game/cells/VCCellPWK.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using orvane::Promise;

// Notes the cell and mode of each setup, then runs the real one, so tests can check the order of
// calls as well as the selector's final state.
class TestSelector : public match3::VCellSelector {
public:
    using VCellSelector::VCellSelector;
    std::vector<std::pair<match3::Cell*, unsigned>> setups;
    void setup(match3::VGrid* vgrid, match3::Cell* cell, unsigned mode) override {
        setups.emplace_back(cell, mode);
        VCellSelector::setup(vgrid, cell, mode);
    }
};

// A cell view-controller whose selector assets load when the test says so.
class GatedVCCell : public match3::VCCell {
public:
    using VCCell::VCCell;
    // One entry for each load asked for and not yet settled, oldest first.
    std::deque<orvane::Deferred<bool>> loads;
    // Counts selectors created, which tells one that is reused from one that was removed and made
    // anew.
    int made = 0;

    std::shared_ptr<match3::VCellSelector> createVCellSelector() override {
        ++made;
        return std::make_shared<TestSelector>(*crun);
    }
    // The static_cast holds because createVCellSelector above makes nothing but TestSelector.
    // Without a selector it gives null.
    TestSelector* shown() const { return static_cast<TestSelector*>(vcellSelector.get()); }

protected:
    Promise<bool> loadSelectorAssets() override {
        loads.emplace_back();
        return loads.back().promise();
    }
};

// The gated controller is handed to the grid view directly and is not installed on the run. The
// view's setup takes raw pointers, so the fixture keeps the run, game and controllers alive.
class VCCellTest : public board_test::BoardTest {
protected:
    VCCellTest() {
        run = std::make_shared<pwk::CGameRunnerPWK>();
        game = std::make_shared<match3::Game>();
        game->level->levelData = board_test::boardDocument(5, 5);
        // Comes first, as the grid passed to the view's setup below is the one of the initialised
        // game.
        run->init(main, game);
        vcgem = std::make_shared<board_test::TestVCGem>(*run, journal);
        cells = std::make_shared<GatedVCCell>(*run);
        vgrid = std::make_shared<match3::VGrid>(*run);
        root().addChild(vgrid);
        vgrid->setup({run.get(), game, game->grid.get(), nullptr, vcgem.get(), cells.get()});
    }
    match3::Cell& at(int x, int y) { return *game->grid->getCell(x, y); }
    // Settles the oldest pending load, so there must be one. The copy shares its state with the
    // promise already handed out, and the queue is popped before resolving so that it is
    // consistent if a callback asks for another load.
    void release(bool ok = true) {
        orvane::Deferred<bool> load = cells->loads.front();
        cells->loads.pop_front();
        load.resolve(ok);
    }
    // Looks at the foreground layer itself and not at the controller's pointer, so a selector the
    // controller has let go of but left on the board would still be counted.
    std::size_t selectorsOnBoard() const {
        std::size_t count = 0;
        for (const auto& child : layers().layerForeground->children())
            count += dynamic_cast<match3::VCellSelector*>(child.get()) ? 1 : 0;
        return count;
    }

    std::shared_ptr<GatedVCCell> cells;
};

TEST_F(VCCellTest, TheSelectorGrowsOnItsCellMovesFadesAndLeaves) {
    auto first = cells->playSelected(at(2, 2), 0);
    EXPECT_EQ(cells->shown(), nullptr);
    release();
    // Lets the load's callbacks run without any time passing, so the selector is seen at the very
    // start of its growth, with alpha 0.
    loop.advance(0);
    ASSERT_NE(cells->shown(), nullptr);
    EXPECT_EQ(selectorsOnBoard(), 1u);
    EXPECT_EQ(cells->shown()->alpha(), 0);
    frames(20);
    EXPECT_TRUE(first.resolved());
    EXPECT_EQ(cells->shown()->x(), match3::VGrid::toPixels(2));

    // Moved and shown again from its start, without another load.
    auto second = cells->playSelected(at(4, 1), 2);
    EXPECT_TRUE(cells->loads.empty());
    EXPECT_EQ(cells->shown()->x(), match3::VGrid::toPixels(4));
    EXPECT_EQ(cells->shown()->mode, 2u);
    // The growth starts over at half size even though the selector had already reached its full
    // state on the first cell.
    EXPECT_DOUBLE_EQ(cells->shown()->scaleX(), 0.5);
    frames(20);
    EXPECT_TRUE(second.resolved());

    auto faded = cells->playHideSelected();
    frames(15);
    EXPECT_TRUE(faded.resolved());
    EXPECT_EQ(cells->shown()->alpha(), 0);
    // Hiding only fades the selector, which stays on the layer for reuse. Unselecting, below, is
    // what takes it off and clears the controller's pointer.
    EXPECT_EQ(selectorsOnBoard(), 1u);

    auto gone = cells->playUnselected();
    frames(15);
    EXPECT_TRUE(gone.resolved());
    EXPECT_EQ(cells->shown(), nullptr);
    EXPECT_EQ(selectorsOnBoard(), 0u);
    EXPECT_EQ(cells->made, 1);

    // Without a selector both end at once.
    EXPECT_TRUE(cells->playHideSelected().resolved());
    EXPECT_TRUE(cells->playUnselected().resolved());
}

TEST_F(VCCellTest, AnUnselectionDuringTheFirstLoadLeavesNoSelector) {
    auto selected = cells->playSelected(at(1, 1), 0);
    auto unselected = cells->playUnselected();
    // There is no selector to fade yet, so this ends at once, but it must still be remembered for
    // when the load arrives.
    EXPECT_TRUE(unselected.resolved());
    release();
    frames(20);
    // The overtaken selection resolves and is not rejected: being unselected in the meantime is no
    // failure.
    EXPECT_TRUE(selected.resolved());
    EXPECT_EQ(cells->shown(), nullptr);
    EXPECT_EQ(selectorsOnBoard(), 0u);
    // None was created at all, not even one removed straight away.
    EXPECT_EQ(cells->made, 0);
}

TEST_F(VCCellTest, SelectionsPendingOnTheLoadApplyInOrderAndTheLastWins) {
    auto first = cells->playSelected(at(1, 1), 0);
    auto second = cells->playSelected(at(3, 0), 1);
    // Until a selector exists each selection asks for its own load, so two are pending.
    ASSERT_EQ(cells->loads.size(), 2u);
    release();
    release();
    frames(20);
    EXPECT_TRUE(first.resolved());
    EXPECT_TRUE(second.resolved());
    // The second load must find the selector made after the first and move it. Making another
    // would leave two on the board.
    EXPECT_EQ(cells->made, 1);
    EXPECT_EQ(selectorsOnBoard(), 1u);
    const std::vector<std::pair<match3::Cell*, unsigned>> order{{&at(1, 1), 0}, {&at(3, 0), 1}};
    EXPECT_EQ(cells->shown()->setups, order);
    EXPECT_EQ(cells->shown()->x(), match3::VGrid::toPixels(3));
    EXPECT_EQ(cells->shown()->y(), match3::VGrid::toPixels(0));
}

TEST_F(VCCellTest, AFailedLoadRejectsAndShowsNoSelector) {
    // Both rounds use the same controller, so the second also shows that a failed load isn't kept:
    // the next selection asks for a new one, which is the entry settled below.
    for (bool resolvedFalse : {false, true}) {
        SCOPED_TRACE(resolvedFalse ? "loaded false" : "load failed");
        auto selected = cells->playSelected(at(0, 0), 0);
        // A load that resolves with false counts as a failure just like a rejected one.
        if (resolvedFalse)
            release(false);
        else {
            orvane::Deferred<bool> load = cells->loads.front();
            cells->loads.pop_front();
            load.reject("no crosshair");
        }
        frames(2);
        EXPECT_TRUE(selected.rejected());
        EXPECT_EQ(cells->shown(), nullptr);
        EXPECT_EQ(selectorsOnBoard(), 0u);
    }
}

class VCCellFactoriesTest : public board_test::BoardTest {};

TEST_F(VCCellFactoriesTest, TheEngineAndTheEditionPickTheirTiles) {
    auto run = std::make_shared<pwk::CGameRunnerPWK>();
    auto game = std::make_shared<match3::Game>();
    game->level->levelData = board_test::boardDocument(3, 3);
    run->init(main, game);
    match3::Cell& cell = *game->grid->getCell(1, 1);
    // Both controllers are built on the same edition run, so the tile's class follows from the
    // controller and not from the run.
    match3::VCCell engine(*run);
    pwk::VCCellPWK edition(*run);
    auto plain = engine.createVCell(cell);
    auto textured = edition.createVCell(cell);
    EXPECT_EQ(typeid(*plain), typeid(match3::VCellTest));
    EXPECT_EQ(typeid(*textured), typeid(pwk::VCellPWK));
    // Set up and at the cell's centre, but on no display.
    EXPECT_EQ(plain->cell, &cell);
    EXPECT_EQ(textured->grid, game->grid.get());
    // Creating a tile doesn't place it: the caller has to add it to a layer.
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_EQ(plain->x(), match3::VGrid::toPixels(1));
}

} // namespace
