// The engine's views of layers, hidden shapes, walls and teleporters: their plays on the manual
// clock, their plain looks, and which of them the viewport hides.
#include "boardview/support/BoardTest.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"
#include "match3/view/game/cells/VHiddenTest.h"
#include "match3/view/game/cells/VLayerTest.h"
#include "match3/view/game/cells/VTeleporter.h"
#include "match3/view/game/cells/VWall.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/Animatable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using orvane::Value;

// Builds a small board from a document, lets the cell view-controller make a view for single model
// elements, and checks those views against the model. The animations run on a loop the tests
// advance by hand, so a state can be read at the start, in the middle or after the end of a play.
// Each test has to call buildElements first, because both the grid and the view-controller come
// from it. Masking goes through the interface the views share, while sizes, colours and scales are
// read from their display objects.
class VElementViewsTest : public board_test::BoardTest {
protected:
    // 4 × 6: a layer of 3 lives on (1, 0), a spreader on (2, 0), a 1 × 2 hidden rectangle at (0, 2),
    // walls between (0, 0) and (1, 0) and between (3, 2) and (3, 3), a teleporter from (2, 1) to
    // (2, 4); the viewport the top three rows.
    void buildElements() {
        // The document is read from left to right: size, a callback giving the content of each
        // cell, then the extra entries for walls, teleporters and objectives. The rectangle after
        // it is the viewport, which takes in rows 0 to 2.
        build(board_test::boardDocument(
                  4, 6,
                  [](unsigned x, unsigned y) -> Value {
                      if (x == 1 && y == 0)
                          return {{"gem", "?"}, {"layer", {{"lives", 3}}}};
                      return "?";
                  },
                  {{"walls", Value::array({Value::array({0, 0, 1, 0}), Value::array({3, 2, 3, 3})})},
                   {"teleporters", Value::array({Value::array({2, 1, 2, 4})})},
                   {"objectives",
                    Value::array(
                        {{{"type", "moves"}, {"moves", 30}},
                         {{"type", "hidden"},
                          {"quantity", 1},
                          {"hidden",
                           {{"type", "bone"}, {"shapes", Value::array({{{"ref", {0, 2}}, {"rect", {1, 2}}}})}}}}})}}),
              match3::GridRect{0, 0, 4, 3});
        // Made after the build, because it takes the run by reference.
        cells = std::make_shared<match3::VCCell>(*run);
    }
    // Reads the horizontal scale alone, which stands for the whole scale in the layer's plays.
    double scale(const std::shared_ptr<rt::DisplayObject>& display) { return display->scaleX(); }

    std::shared_ptr<match3::VCCell> cells;
};

TEST_F(VElementViewsTest, TheBaseLayerAddsPeelsAndDiesOnItsTimes) {
    buildElements();
    auto layer = grid().getCell(1, 0)->layer;
    auto view = std::dynamic_pointer_cast<match3::VLayerTest>(cells->createVLayer(layer));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->display, nullptr);
    EXPECT_EQ(view->defaultScale, 1);
    EXPECT_EQ(view->colour(), match3::VLayerTest::COLORS[3]);

    // The scale drops to 0 within the call itself, before the clock moves, so the layer does not
    // flash at full size for a frame.
    auto add = view->playAdd();
    EXPECT_EQ(scale(view->display), 0);
    EXPECT_DOUBLE_EQ(add->totalTime(), 0.3);
    loop.advance(400);
    EXPECT_DOUBLE_EQ(scale(view->display), 1);

    // The model loses the life first; the peel then changes the colour to that of the lives left.
    layer->lives = 2;
    auto peel = view->playPeel();
    EXPECT_DOUBLE_EQ(peel->totalTime(), 0.3);
    // At 110 ms of the 300 the layer is at its smallest, 0.8, and already has the new colour. The
    // next step brings the clock to 360 ms, past the end, where the scale is back at 1.
    loop.advance(110);
    EXPECT_NEAR(scale(view->display), 0.8, 1e-9);
    EXPECT_EQ(view->colour(), match3::VLayerTest::COLORS[2]);
    loop.advance(250);
    EXPECT_DOUBLE_EQ(scale(view->display), 1);

    auto death = view->playDeath();
    EXPECT_DOUBLE_EQ(death->totalTime(), 0.3);
    loop.advance(400);
    EXPECT_EQ(scale(view->display), 0);
}

TEST_F(VElementViewsTest, TheTestLayersColourFollowsLivesAndSpreaders) {
    // The last case has the same single life as the first but another colour, so being a spreader
    // outranks the number of lives. Five lives give black.
    buildElements();
    struct Case {
        unsigned lives;
        bool spreader;
        std::uint32_t colour;
    } const cases[] = {
        {1, false, 0x9CE0FB}, {2, false, 0x26C2FF}, {4, false, 0x00156B}, {5, false, 0x000000}, {1, true, 0x2C4C03}};
    for (const Case& c : cases) {
        // This layer is put on no cell: its colour has to come from the layer alone.
        auto layer = std::make_shared<match3::Layer>("", "blue", c.lives);
        layer->isSpreader = c.spreader;
        auto view = std::dynamic_pointer_cast<match3::VLayerTest>(cells->createVLayer(layer));
        EXPECT_EQ(view->colour(), c.colour) << c.lives << " " << c.spreader;
    }
}

TEST_F(VElementViewsTest, TheViewportHidesWhatLiesOutsideIt) {
    buildElements();
    auto layer = cells->createVLayer(grid().getCell(1, 0)->layer);
    match3::Hidden& shape = *grid().hidden.front();
    auto hidden = cells->createVHidden(shape);
    ASSERT_EQ(shape.cells.size(), 2u);
    auto top = cells->createVWall(*grid().walls[0]);
    auto straddling = cells->createVWall(*grid().walls[1]);
    auto teleporter = cells->createVTeleporter(*grid().teleporters.front());

    // The elements have different classes, so they are gathered as pointers to their common
    // interface; the shared pointers above keep them alive.
    for (auto* element : std::initializer_list<match3::IVGridElement*>{layer.get(), hidden.get(), top.get(),
                                                                       straddling.get(), teleporter.get()})
        element->maskOn();
    // The shape covers (0, 2) and (0, 3): one of them is out.
    EXPECT_TRUE(layer->display->visible());
    // A shape is hidden as soon as one of its cells is out of the viewport, even though (0, 2) is
    // inside.
    EXPECT_FALSE(hidden->display->visible());
    EXPECT_TRUE(top->display->visible());
    // A wall follows the opposite rule: between (3, 2) and (3, 3), one cell inside is enough to
    // show it.
    EXPECT_TRUE(straddling->display->visible());
    // The two ends are masked separately: the entry at row 1 is inside, the exit at row 4 is not.
    EXPECT_TRUE(teleporter->entry->visible());
    EXPECT_FALSE(teleporter->exit->visible());

    hidden->maskOff();
    teleporter->maskOff();
    EXPECT_TRUE(hidden->display->visible());
    EXPECT_TRUE(teleporter->exit->visible());
}

TEST_F(VElementViewsTest, PlainWallsTeleportersAndShapesDrawBarsAndSquares) {
    buildElements();
    const double size = match3::VGrid::CELL_SIZE;
    // Between two cells side by side: a vertical wall, turned upright.
    auto wall = cells->createVWall(*grid().walls[0]);
    EXPECT_NEAR(wall->display->rotation(), std::numbers::pi / 2, 1e-9);
    // The bar is 100 by 6 before scaling, and its length and thickness are scaled apart. With a
    // cell size of 100 the scales would be 1 and 10 / 6.
    EXPECT_NEAR(wall->display->scaleX() * 100, size, 1e-9);
    EXPECT_NEAR(wall->display->scaleY() * 6, size * 0.1, 1e-9);
    auto lying = cells->createVWall(*grid().walls[1]);
    // The second wall parts two cells that lie one above the other, so the bar needs no turn.
    EXPECT_EQ(lying->display->rotation(), 0);
    auto broken = wall->playBreak();
    EXPECT_DOUBLE_EQ(broken->totalTime(), 0.3);
    loop.advance(400);
    // Both scales are checked because they start from different values and must both reach 0.
    EXPECT_EQ(wall->display->scaleX(), 0);
    EXPECT_EQ(wall->display->scaleY(), 0);

    auto teleporter = cells->createVTeleporter(*grid().teleporters.front());
    EXPECT_NEAR(teleporter->entry->width(), size, 1e-9);
    EXPECT_NEAR(teleporter->entry->height(), 12, 1e-9);
    ASSERT_NE(teleporter->link, nullptr);
    // The pivot is on the left edge, so that end stays in place when the link is turned towards
    // the other cell.
    EXPECT_EQ(teleporter->link->pivotX(), 0);
    EXPECT_EQ(teleporter->link->pivotY(), 6);
    EXPECT_DOUBLE_EQ(teleporter->link->alpha(), 0.3);

    auto hidden = cells->createVHidden(*grid().hidden.front());
    auto* squares = dynamic_cast<rt::DisplayObjectContainer*>(hidden->display.get());
    ASSERT_NE(squares, nullptr);
    ASSERT_EQ(squares->numChildren(), 2);
    // One square for each cell, placed relative to the shape: the first at 0, the second one grid
    // pitch lower, whatever the row on the board.
    EXPECT_EQ(squares->getChildAt(0)->y(), 0);
    EXPECT_EQ(squares->getChildAt(1)->y(), match3::VGrid::pitch());
    hidden->playDeath();
    // A single short step is enough: the plain shape disappears without a fade.
    loop.advance(20);
    EXPECT_FALSE(hidden->display->visible());
}

} // namespace
