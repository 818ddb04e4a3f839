// The layer stack on a dump of its display tree: what it builds at set-up and where, the viewport
// mask, the gem order, and how it follows the grid's signals, its failures included.
#include "match3/view/game/grids/VGridLayers.h"
#include "boardview/support/BoardTest.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/HiddenRectangle.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using board_test::dumpTree;
using board_test::Journal;
using board_test::rectText;
using board_test::shownThroughMasks;
using match3::VGrid;
using orvane::Value;

// Names of the direct children, in child order. A later child is drawn above an earlier one, so
// back() of the result is the topmost view.
std::vector<std::string> namesIn(const rt::DisplayObjectContainer& layer) {
    std::vector<std::string> out;
    for (const auto& child : layer.children())
        out.push_back(child->name());
    return out;
}

// Each test builds its own board first, since layers() and grid() have nothing to give before
// build().
class VGridLayersTest : public board_test::BoardTest {
protected:
    // 3 × 5: a layer of 2 lives on (1, 0), a hole at (1, 3), a hidden rectangle of 1 × 2 at (0, 2),
    // a wall between (0, 0) and (1, 0), and a teleporter from (2, 1) down to (2, 4).
    void buildSmall() {
        // The callback gives the content of one cell at a time, and the object after it holds the
        // elements that span cells. Walls and teleporters are written as x, y, x, y.
        build(board_test::boardDocument(
            3, 5,
            [](unsigned x, unsigned y) -> Value {
                if (x == 1 && y == 0)
                    return {{"gem", "?"}, {"layer", {{"lives", 2}}}};
                // A null Value makes the hole. The cell still exists and still gets a view, but it
                // holds no gem, which is why 15 cells carry 14 gems.
                if (x == 1 && y == 3)
                    return Value();
                if (x == 2 && y == 1)
                    return {{"gem", "?"}, {"convey", 4}};
                return "?";
            },
            {{"walls", Value::array({Value::array({0, 0, 1, 0})})},
             {"teleporters", Value::array({Value::array({2, 1, 2, 4})})},
             {"objectives", Value::array({{{"type", "moves"}, {"moves", 30}},
                                          {{"type", "hidden"},
                                           {"quantity", 1},
                                           {"hidden",
                                            {{"type", "bone"},
                                             {"shapes", Value::array({{{"ref", {0, 2}}, {"rect", {1, 2}}}})}}}}})}}));
    }
    std::string dump() const { return dumpTree(layers()); }
    match3::Cell& cell(int x, int y) const { return *grid().getCell(x, y); }
};

// The order in which views are made matters because it decides what lies above what within a
// layer. The journal gets an entry whenever a view is made, so comparing it whole also catches a
// view made twice.
TEST_F(VGridLayersTest, SetUpBuildsEveryViewInStorageOrderIntoItsLayer) {
    buildSmall();
    // Cells come row by row with x running fastest, and a cell's layer view follows directly after
    // its cell, hence "layer 1,0" before "cell 2,0". Then come the hidden shape, the wall and the
    // teleporter, and the gems last.
    Journal expected{"cell 0,0", "cell 1,0", "layer 1,0",  "cell 2,0",     "cell 0,1",          "cell 1,1", "cell 2,1",
                     "cell 0,2", "cell 1,2", "cell 2,2",   "cell 0,3",     "cell 1,3",          "cell 2,3", "cell 0,4",
                     "cell 1,4", "cell 2,4", "hidden 0,2", "wall 0,0 1,0", "teleporter 2,1 2,4"};
    // The gems are expected in the order of the model's own list, so the test does not fix how
    // that list is arranged.
    for (const auto& gem : grid().gems)
        expected.push_back("gem " + std::to_string(static_cast<int>(gem->x)) + "," +
                           std::to_string(static_cast<int>(gem->y)));
    EXPECT_EQ(*journal, expected);
    ASSERT_EQ(grid().gems.size(), 14u);

    // The gem lines are built from the model for the same reason. The casts cut the pixels to
    // whole numbers to match the text of the dump.
    std::string gems;
    for (const auto& gem : grid().gems)
        gems += "    gem " + std::to_string(static_cast<int>(gem->x)) + "," + std::to_string(static_cast<int>(gem->y)) +
                " @" + std::to_string(static_cast<int>(VGrid::toPixels(gem->x))) + "," +
                std::to_string(static_cast<int>(VGrid::toPixels(gem->y))) + "\n";
    // With cells of 114 and no spacing, the centre of cell n is 57 + 114 * n. The mask is the
    // window with 30 pixels added on each side: 3 * 114 + 60 = 402 wide and 5 * 114 + 60 = 630
    // high. The wall stands on the border of columns 0 and 1, at x 114. The teleporter's entry is
    // at the lower edge of row 1 (228) and its exit at the upper edge of row 4 (456), so the link
    // between them is stretched to 456 - 228 = 228 and turned a quarter to run down.
    EXPECT_EQ(dump(), "layerMasked mask(-30,-30,402,630)\n"
                      "  layerCells\n"
                      "    cell 0,0 @57,57\n"
                      "    cell 1,0 @171,57\n"
                      "    cell 2,0 @285,57\n"
                      "    cell 0,1 @57,171\n"
                      "    cell 1,1 @171,171\n"
                      "    cell 2,1 @285,171\n"
                      "    cell 0,2 @57,285\n"
                      "    cell 1,2 @171,285\n"
                      "    cell 2,2 @285,285\n"
                      "    cell 0,3 @57,399\n"
                      "    cell 1,3 @171,399\n"
                      "    cell 2,3 @285,399\n"
                      "    cell 0,4 @57,513\n"
                      "    cell 1,4 @171,513\n"
                      "    cell 2,4 @285,513\n"
                      "  layerHidden\n"
                      "    hidden bone @57,285\n"
                      "  layerLayers\n"
                      "    layer blue 2 @171,57\n"
                      "  layerBackground\n"
                      "    link @285,228 sx228 r1.5708\n"
                      "  layerGems\n" +
                          gems +
                          "layerMaskless\n"
                          "  layerForeground\n"
                          "    wall @114,57\n"
                          "    entry @285,228\n"
                          "    exit @285,456\n");
    // The dump shows the angle with four decimals only, so the quarter turn is checked again at
    // full precision.
    EXPECT_NEAR(layers().vteleporters.begin()->second->link->rotation(), M_PI / 2, 1e-12);

    // Only the cells take touches.
    for (const auto& layer : {layers().layerHidden, layers().layerLayers, layers().layerBackground, layers().layerGems,
                              layers().layerForeground})
        EXPECT_FALSE(layer->touchable()) << layer->name();
    // A view on top that took touches would catch them before the cell below it, so the layers
    // above the cells must let them through.
    EXPECT_TRUE(layers().layerCells->touchable());
}

// The cells share one view of the shape; each holds a pointer to it, not a copy. That link has to
// be set for the covered cells and stay null for the others.
TEST_F(VGridLayersTest, AHiddenShapeSitsAtItsReferenceAndEveryCellItCoversLinksToIt) {
    buildSmall();
    ASSERT_EQ(layers().vhidden.size(), 1u);
    const auto& view = layers().vhidden.begin()->second;
    for (const auto& [model, vcell] : layers().vcells) {
        // One column wide and two rows high from (0, 2), so the shape covers (0, 2) and (0, 3) and
        // no other cell.
        const bool covered = model->gridX == 0 && (model->gridY == 2 || model->gridY == 3);
        EXPECT_EQ(vcell->vhidden, covered ? view : nullptr) << vcell->name();
    }
    // The display is placed at the centre of the reference cell, y 285, and not at the middle of
    // the two cells, which would be y 342.
    EXPECT_EQ(view->display->x(), layers().vcells.at(&cell(0, 2))->x());
    EXPECT_EQ(view->display->y(), layers().vcells.at(&cell(0, 2))->y());
}

// Moves the window over a grid twice its height and asks which views still show. The walls,
// entries and exits live in layerMaskless and must stay visible outside the mask, while the layers
// under layerMasked are cut.
TEST_F(VGridLayersTest, TheViewportMaskClipsTheMaskedLayersOnly) {
    // 9 × 24 with a wall, a teleporter and gems in the first rows.
    build(board_test::boardDocument(9, 24,
                                    [](unsigned x, unsigned y) -> Value {
                                        if (x == 2 && y == 0)
                                            return {{"gem", "?"}, {"convey", 4}};
                                        return "?";
                                    },
                                    {{"walls", Value::array({Value::array({0, 0, 1, 0})})},
                                     {"teleporters", Value::array({Value::array({2, 0, 2, 2})})}}),
          match3::GridRect{0, 0, 9, 12});
    // The window is 9 * 114 = 1026 by 12 * 114 = 1368, and the margin of 30 on each side makes it
    // 1086 by 1428.
    EXPECT_EQ(rectText(layers().vmask->getBounds(nullptr)), "-30,-30,1086,1428");
    EXPECT_EQ(layers().layerMasked->mask(), layers().vmask);

    // The camera moves the viewport three rows down and the window pans after it.
    grid().viewport.y = 3;
    // Row 9 is the middle of a window of 12 rows that begins at row 3. A pan takes the mask off
    // layerMasked while it runs, so the frames must outlast it before the mask is looked at.
    vgrid->centerAt(4.5, 9, 1);
    frames(65);
    ASSERT_EQ(layers().layerMasked->mask(), layers().vmask);
    // The mask lies in board pixels and therefore moves with the viewport: 3 * 114 - 30 = 312.
    EXPECT_EQ(rectText(layers().vmask->getBounds(nullptr)), "-30,312,1086,1428");

    const auto shown = [&](const std::shared_ptr<rt::DisplayObject>& view) {
        return shownThroughMasks(*view, layers());
    };
    const auto& teleporter = layers().vteleporters.begin()->second;
    // The wall is in row 0, the entry at y 114 and the exit at y 228, each above the mask's upper
    // edge at 312. They show because no mask applies to their layer. The link runs between the
    // same two points but belongs to layerBackground, so it is cut off.
    EXPECT_TRUE(shown(layers().vwalls.begin()->second->display));
    EXPECT_TRUE(shown(teleporter->entry));
    EXPECT_TRUE(shown(teleporter->exit));
    EXPECT_FALSE(shown(teleporter->link));
    // Rows 0 and 16 lie beyond the margin, rows 2 and 15 reach into it.
    for (const auto& [row, visible] :
         std::vector<std::pair<int, bool>>{{0, false}, {2, true}, {15, true}, {16, false}}) {
        EXPECT_EQ(shown(layers().vcells.at(&cell(4, row))), visible) << "cell row " << row;
        EXPECT_EQ(shown(layers().vgems.at(cell(4, row).gem.get())), visible) << "gem row " << row;
    }
}

// Follows the draw order through three ways of changing it: adding a gem, asking for a sort, and
// moving a view between layers.
TEST_F(VGridLayersTest, GemViewsAreDrawnByTheirLayerAndLaterOnesAboveEqualOnes) {
    build(board_test::boardDocument(3, 3));
    // These gems are not part of the grid, so this vector has to keep them alive: the signals and
    // the vgems map hold plain pointers to them.
    std::vector<std::shared_ptr<match3::Gem>> free;
    const std::vector<unsigned> layersOf{2, 1, 0, 1};
    for (unsigned i = 0; i < layersOf.size(); ++i) {
        auto gem = std::make_shared<match3::Gem>();
        // The x from 10 to 13 serves as the key into layersOf and also shows up in the view's
        // name.
        gem->x = 10 + i;
        free.push_back(gem);
    }
    // Set only after build, because a board gem has an x of 0 to 2 and subtracting 10 from it
    // would index outside the table.
    vcgem->layerOf = [&](const match3::Gem& gem) { return layersOf[static_cast<unsigned>(gem.x) - 10]; };
    for (const auto& gem : free)
        grid().signalGemAdded.dispatch(gem.get());

    const std::vector<std::string> names = namesIn(*layers().layerGems);
    ASSERT_EQ(names.size(), 13u);
    // The gems were added as 10, 11, 12, 13 with layers 2, 1, 0, 1. Sorted by layer that gives 12,
    // then 11 and 13, then 10. Gems 11 and 13 share layer 1 and keep the order in which they were
    // added, and 12 lands behind the nine board gems of its own layer 0.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 9, names.end()),
              (std::vector<std::string>{"gem 12,0", "gem 11,0", "gem 13,0", "gem 10,0"}));
    // The nine board gems, all of layer 0, stay first in the order they were added.
    std::vector<std::string> boardGems;
    for (const auto& gem : grid().gems)
        boardGems.push_back("gem " + std::to_string(static_cast<int>(gem->x)) + "," +
                            std::to_string(static_cast<int>(gem->y)));
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 9), boardGems);

    // A view that changes its layer is put in place when it asks for a sort.
    layers().vgems.at(free[2].get())->layer = 5;
    // Writing the layer field does not move the view by itself; sortGemLayers() does. Layer 5 is
    // above gem 10's layer 2, so gem 12 becomes the last child.
    layers().sortGemLayers();
    EXPECT_EQ(namesIn(*layers().layerGems).back(), "gem 12,0");

    // Into the foreground and back: on top of the layer, once.
    const std::shared_ptr<rt::DisplayObject> view = layers().vgems.at(free[0].get());
    // The move is made twice on purpose: a view that is already in the target layer must not
    // appear there a second time.
    layers().moveToLayer(view, *layers().layerForeground);
    layers().moveToLayer(view, *layers().layerForeground);
    EXPECT_EQ(namesIn(*layers().layerForeground), (std::vector<std::string>{"gem 10,0"}));
    // Gem 10 has layer 2 and gem 12 now has layer 5, yet gem 10 ends up last. moveToLayer() puts
    // the view on top and leaves the order by layer to the next sort.
    layers().moveToLayer(view, *layers().layerGems);
    EXPECT_EQ(namesIn(*layers().layerGems).back(), "gem 10,0");
    EXPECT_EQ(layers().layerForeground->numChildren(), 0);
}

// A removal for a gem the stack never saw must end in a log entry, not in a lookup that throws or
// in some other view being taken away.
TEST_F(VGridLayersTest, RemovingAGemWithoutAViewLogsAndChangesNothing) {
    buildSmall();
    const std::string before = dump();
    match3::Gem stray;
    stray.x = 7;
    grid().signalGemRemoved.dispatch(&stray);
    EXPECT_EQ(logCount("removeGem: no vgem for [Gem"), 1u);
    EXPECT_EQ(dump(), before);
    // Nothing may reach the recycler either, as there was no view to give back.
    EXPECT_TRUE(vcgem->recycled.empty());
}

// A view can be given back by two parties: the stack when its gem is removed, or the view's own
// timer. Doing both would hand the same view out twice, so the count per view has to be exactly 1.
TEST_F(VGridLayersTest, AGemViewIsRecycledOnceEitherByTheStackOrByItsOwnTimer) {
    buildSmall();
    match3::Gem& plain = *cell(0, 0).gem;
    match3::Gem& dying = *cell(2, 2).gem;
    // Shared pointers are kept because the stack drops its own entries below, and the views are
    // still examined after that.
    const std::shared_ptr<match3::VGem> plainView = layers().vgems.at(&plain);
    const std::shared_ptr<match3::VGem> dyingView = layers().vgems.at(&dying);
    // The timer has to be running before the removal is signalled, since this is what tells the
    // stack to leave the view to its own end.
    std::static_pointer_cast<board_test::TestVGem>(dyingView)->removeAfterTime(500);

    grid().signalGemRemoved.dispatch(&plain);
    grid().signalGemRemoved.dispatch(&dying);
    EXPECT_EQ(layers().vgems.count(&plain), 0u);
    EXPECT_EQ(layers().vgems.count(&dying), 0u);
    // Indexing the map with a view that was never recycled gives 0, so the same expression works
    // for both cases.
    EXPECT_EQ(vcgem->recycled[plainView.get()], 1);
    EXPECT_EQ(plainView->parent(), nullptr);
    // Forgotten, but still drawn until its own end.
    EXPECT_EQ(vcgem->recycled[dyingView.get()], 0);
    EXPECT_EQ(dyingView->parent(), layers().layerGems.get());
    // 450 stays short of the 500 that were set, and another 100 passes it at 550.
    loop.advance(450);
    EXPECT_EQ(vcgem->recycled[dyingView.get()], 0);
    loop.advance(100);
    EXPECT_EQ(vcgem->recycled[dyingView.get()], 1);
    EXPECT_EQ(dyingView->parent(), nullptr);
    // Runs well past the end to show that no second recycling follows.
    loop.advance(1000);
    EXPECT_EQ(vcgem->recycled[dyingView.get()], 1);
}

// A changed gem is handled as a removal and an addition: the old view goes back to the recycler
// and a new one takes its place under the same key.
TEST_F(VGridLayersTest, AChangedGemGetsAFreshView) {
    buildSmall();
    match3::Gem& gem = *cell(1, 1).gem;
    // Holding the old view keeps its address in use, so the new view cannot get the same one and
    // the comparison below means something.
    const std::shared_ptr<match3::VGem> old = layers().vgems.at(&gem);
    grid().signalGemChanged.dispatch(&gem);
    EXPECT_EQ(vcgem->recycled[old.get()], 1);
    ASSERT_EQ(layers().vgems.count(&gem), 1u);
    EXPECT_NE(layers().vgems.at(&gem), old);
    EXPECT_EQ(layers().vgems.at(&gem)->parent(), layers().layerGems.get());
    // Still one view for each of the 14 gems: the old one has left the layer and the new one has
    // joined it.
    EXPECT_EQ(layers().layerGems->numChildren(), 14);
}

// The rows run in sequence on the same cell, each starting from what the row before left behind,
// so their order matters: blue is kept, red replaces it, red goes, and green is added to an empty
// cell.
TEST_F(VGridLayersTest, AChangedCellKeepsReplacesOrDropsItsLayerView) {
    buildSmall();
    struct Row {
        const char* name;
        std::shared_ptr<match3::Layer> layer; // what the cell then has; keep: its current one
        // Needed because a null layer alone would be ambiguous: with keep the cell is left as it
        // is, without keep the null takes its layer away.
        bool keep;
        const char* shown; // the layer views drawn afterwards
    };
    auto red = std::make_shared<match3::Layer>("", "red", 3);
    auto green = std::make_shared<match3::Layer>("", "green", 1);
    const std::vector<Row> rows{
        {"layer kept", nullptr, true, "layer blue 2 @171,57"},
        {"layer replaced", red, false, "layer red 3 @171,57"},
        {"layer gone", nullptr, false, ""},
        {"layer added", green, false, "layer green 1 @171,57"},
    };
    match3::Cell& target = cell(1, 0);
    auto& tile = static_cast<board_test::TestVCell&>(*layers().vcells.at(&target));
    int updates = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<match3::VLayer> before = tile.vlayer;
        // The model is changed first and the signal sent afterwards, since the stack compares the
        // cell's present layer with the view it has.
        if (!row.keep)
            target.setLayer(row.layer);
        grid().signalCellChanged.dispatch(&target);
        // The tile itself is updated exactly once per signal, also when its layer stays the same.
        EXPECT_EQ(tile.updates, ++updates);
        std::string shown;
        // Reads the whole layer, so an old view left behind would show up as a second entry.
        for (const auto& child : layers().layerLayers->children())
            shown += (shown.empty() ? "" : " ") + child->name() + " @" + std::to_string(static_cast<int>(child->x())) +
                     "," + std::to_string(static_cast<int>(child->y()));
        EXPECT_EQ(shown, row.shown);
        // A kept layer must keep the very same view object; a new view with the same look would
        // not do.
        if (row.keep)
            EXPECT_EQ(tile.vlayer, before);
        else if (row.layer)
            EXPECT_TRUE(tile.vlayer && tile.vlayer != before && tile.vlayer->layer == row.layer);
        else
            EXPECT_EQ(tile.vlayer, nullptr);
        // A view that was replaced or dropped has to be disposed. The condition leaves out the
        // kept row, where the view is still in use, and the added row, where there was none
        // before.
        if (before && tile.vlayer != before) {
            EXPECT_TRUE(before->display->isDisposed());
        }
    }
}

// Only the signals are sent and the grid's own lists stay untouched, so the models remain valid
// and can be added back at the end.
TEST_F(VGridLayersTest, RemovedElementsLeaveTheBoardAndUnknownOnesChangeNothing) {
    buildSmall();
    match3::Wall& wall = *grid().walls.front();
    match3::Hidden& hidden = *grid().hidden.front();
    match3::Teleporter& teleporter = *grid().teleporters.front();
    // Keeps the display alive beyond the removal, so that its disposal can be checked.
    const std::shared_ptr<rt::DisplayObject> wallDisplay = layers().vwalls.at(&wall)->display;

    // These three were never announced to the stack. Removing them must leave the board's own
    // wall, shape and teleporter in place.
    match3::Wall otherWall(1, 1, 2, 1);
    match3::HiddenRectangle otherHidden(1, 1);
    match3::Teleporter otherTeleporter(0, 0, 0, 4);
    const std::string before = dump();
    grid().signalWallRemoved.dispatch(&otherWall);
    grid().signalHiddenRemoved.dispatch(&otherHidden);
    grid().signalTeleporterRemoved.dispatch(&otherTeleporter);
    EXPECT_EQ(dump(), before);

    grid().signalWallRemoved.dispatch(&wall);
    grid().signalHiddenRemoved.dispatch(&hidden);
    grid().signalTeleporterRemoved.dispatch(&teleporter);
    EXPECT_TRUE(layers().vwalls.empty());
    EXPECT_TRUE(layers().vhidden.empty());
    EXPECT_TRUE(layers().vteleporters.empty());
    EXPECT_TRUE(wallDisplay->isDisposed());
    EXPECT_EQ(layers().layerHidden->numChildren(), 0);
    EXPECT_EQ(layers().layerBackground->numChildren(), 0);
    EXPECT_EQ(layers().layerForeground->numChildren(), 0);
    // The cells point to the shape's view, so removing the shape has to clear those links too, or
    // they would keep a view that is no longer on the board.
    for (const auto& [model, vcell] : layers().vcells)
        EXPECT_EQ(vcell->vhidden, nullptr) << vcell->name();

    // Added back through the signals, each comes where it was.
    grid().signalWallAdded.dispatch(&wall);
    grid().signalHiddenAdded.dispatch(&hidden);
    grid().signalTeleporterAdded.dispatch(&teleporter);
    EXPECT_EQ(dump(), before);
}

// A failure while making one view must not escape through the signal or leave a half-added entry
// behind, in the maps or in the display tree.
TEST_F(VGridLayersTest, AViewThatCannotBeMadeIsLoggedWithItsElementAndTheStackGoesOn) {
    buildSmall();
    const std::string before = dump();

    match3::HiddenRectangle shape(3, 3, "odd");
    shape.reference = {2, 2};
    // The flag makes the next hidden view fail. It is not cleared here, yet the second try below
    // succeeds, so it works for one call only; failNext behaves the same for gems.
    vccell->failHidden = true;
    grid().signalHiddenAdded.dispatch(&shape);
    // The entry names the step, the reason and the element, so a failed view can be traced to its
    // place on the board.
    EXPECT_EQ(logCount("addHidden: createDisplay: unknown dimensions [Hidden odd at 2,2]"), 1u);
    EXPECT_EQ(layers().vhidden.count(&shape), 0u);

    match3::Gem stray;
    stray.x = 9;
    vcgem->failNext = true;
    grid().signalGemAdded.dispatch(&stray);
    EXPECT_EQ(logCount("addGem: the skin failed [Gem"), 1u);
    EXPECT_EQ(layers().vgems.count(&stray), 0u);
    // One comparison after both failures: neither has left a display object in any layer.
    EXPECT_EQ(dump(), before);

    // The next ones are made as usual.
    grid().signalHiddenAdded.dispatch(&shape);
    grid().signalGemAdded.dispatch(&stray);
    EXPECT_EQ(layers().vhidden.count(&shape), 1u);
    EXPECT_EQ(layers().vgems.count(&stray), 1u);
}

// Two things happen in a frame and they are separate: each view is placed where its gem is, and
// only those with isUpdateable set are also updated.
TEST_F(VGridLayersTest, EachFrameEveryGemViewFollowsItsGemAndUpdateableOnesAreUpdated) {
    buildSmall();
    match3::Gem& falling = *cell(0, 1).gem;
    auto& fallingView = static_cast<board_test::TestVGem&>(*layers().vgems.at(&falling));
    auto& ticking = static_cast<board_test::TestVGem&>(*layers().vgems.at(cell(2, 2).gem.get()));
    ticking.isUpdateable = true;
    falling.y = 1.5;
    frames(3);
    // 57 + 114 * 1.5 = 228, halfway between rows 1 and 2.
    EXPECT_EQ(fallingView.y(), 228);
    EXPECT_EQ(fallingView.updates, 0);
    EXPECT_EQ(ticking.updates, 3);
    // At least 3 and not exactly 3, because placing can also happen outside the frame pass.
    EXPECT_GE(fallingView.placements, 3);

    // Off the stage the views stand still.
    vgrid->removeFromParent();
    falling.y = 2;
    frames(3);
    EXPECT_EQ(fallingView.y(), 228);
    EXPECT_EQ(ticking.updates, 3);
}

// After dispose() the grid lives on and may still send signals, so a listener left behind would
// work on a stack that is gone.
TEST_F(VGridLayersTest, DisposingStopsFollowingTheGrid) {
    buildSmall();
    auto gem = std::make_shared<match3::Gem>();
    const std::size_t listening = grid().signalGemAdded.numListeners();
    layers().dispose();
    // Exactly one listener less: the stack takes off its own and leaves those of others alone.
    EXPECT_EQ(grid().signalGemAdded.numListeners(), listening - 1);
    const std::size_t made = journal->size();
    grid().signalGemAdded.dispatch(gem.get());
    EXPECT_TRUE(layers().vgems.empty());
    // An unchanged journal shows that no view was even made, which the empty map alone would not
    // prove.
    EXPECT_EQ(journal->size(), made);
}

} // namespace
