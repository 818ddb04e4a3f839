// The board window: its geometry, its touch target, and the masks it swaps while the camera pans.
#include "match3/view/game/grids/VGrid.h"
#include "boardview/support/BoardTest.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "orvane/scene/display/TouchListener.h"
#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using board_test::rectText;
using match3::VGrid;
using rt::TouchPhase;

// A row bundles three independent checks: the centre of a cell, the cell under a pixel, and the
// window of a viewport. The pixel need not lie in the row's cell.
struct GeometryRow {
    double size, spacing;
    double cell, centre;     // toPixels(cell)
    double pixel;            // fromPixels(pixel) ...
    int cellUnderPixel;      // ... is this
    double viewX, viewY;     // cells of a viewport ...
    double windowW, windowH; // ... give this window
};

// With a spacing of 4 the pitch is 118, so cell 8 has its centre at 8 * 118 + 57 = 1001. A window
// has no gap after its last cell: 9 * 118 - 4 = 1058. A gap belongs to the cell before it, so
// pixel 117 is still cell 0 and 118 is cell 1. Pixel -1 gives cell -1, which means rounding down
// and not towards zero.
TEST(VGridGeometryTest, CellsPixelsAndWindowsForBothPitches) {
    const std::vector<GeometryRow> rows{
        {114, 0, 0, 57, 113, 0, 9, 12, 1026, 1368}, {114, 0, 8, 969, 114, 1, 9, 12, 1026, 1368},
        {114, 0, 11, 1311, 227, 1, 1, 1, 114, 114}, {114, 4, 8, 1001, 114, 0, 9, 12, 1058, 1412},
        {114, 4, 0, 57, 117, 0, 9, 12, 1058, 1412}, {114, 4, 1, 175, 118, 1, 2, 1, 232, 114},
        {114, 4, 0.5, 116, -1, -1, 3, 4, 350, 468},
    };
    for (const GeometryRow& row : rows) {
        // The sizes are static and shared by the whole program, so both are set for each row and
        // none relies on the one before.
        VGrid::CELL_SIZE = row.size;
        VGrid::CELL_SPACING = row.spacing;
        SCOPED_TRACE(std::to_string(row.size) + "/" + std::to_string(row.spacing) + " cell " +
                     std::to_string(row.cell));
        EXPECT_EQ(VGrid::toPixels(row.cell), row.centre);
        EXPECT_EQ(VGrid::fromPixels(row.pixel), row.cellUnderPixel);
        // A round trip through the cell's corner, not its centre, gives the cell number back,
        // fractions included. The division may leave a rounding error, hence the looser
        // comparison.
        EXPECT_DOUBLE_EQ(VGrid::fromPixelsFloat(VGrid::toPixelsCellCorner(row.cell)), row.cell);
        EXPECT_EQ(VGrid::pixelsOf(row.viewX), row.windowW);
        EXPECT_EQ(VGrid::pixelsOf(row.viewY), row.windowH);
    }
    // The engine's input reads the same sizes.
    VGrid::CELL_SPACING = 0;
    EXPECT_EQ(match3::BoardGeometry::pitch(), 114);
    VGrid::CELL_SPACING = 4;
    EXPECT_EQ(match3::BoardGeometry::pitch(), 118);
}

class VGridTest : public board_test::BoardTest {
protected:
    // A full window of 9 × 12 cells (or a taller grid) at (20, 30) on the stage.
    void buildBoard(unsigned height = 12, match3::GridRect viewport = {0, 0, 9, 12}) {
        // The window is put away from the stage's origin so that mixing up stage and window
        // coordinates would show.
        build(board_test::boardDocument(9, height), viewport);
        vgrid->setPosition(20, 30);
    }
    // Takes a point in the window's own pixels; the offset of (20, 30) is not part of it.
    rt::DisplayObject* hit(double x, double y) { return vgrid->hitTest(rt::Point{x, y}); }
    // Board pixels of the window's top left corner.
    rt::Point windowOrigin() const { return layers().globalToLocal(vgrid->localToGlobal(rt::Point{0, 0})); }
};

// The borders belong to the window: x 1026 and y 1368 still hit, one pixel further does not.
TEST_F(VGridTest, TheWindowIsTheViewportAndEveryPointOfItHitsTheTouchTarget) {
    buildBoard();
    ASSERT_EQ(vgrid->w(), 1026);
    ASSERT_EQ(vgrid->h(), 1368);
    EXPECT_EQ(vgrid->touchTarget.get(), static_cast<rt::DisplayObject*>(&layers()));
    const double w = 1026, h = 1368;
    for (const rt::Point& p :
         std::vector<rt::Point>{{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, 0}, {0, h / 2}, {w, h / 2}, {w / 2, h}})
        EXPECT_EQ(hit(p.x, p.y), vgrid->touchTarget.get()) << p.x << "," << p.y;
    // Outside, the test only rules out the touch target and leaves open what else may be hit.
    for (const rt::Point& p : std::vector<rt::Point>{{-1, 10}, {w + 1, 10}, {10, -1}, {10, h + 1}})
        EXPECT_NE(hit(p.x, p.y), vgrid->touchTarget.get()) << p.x << "," << p.y;
    vgrid->setTouchable(false);
    EXPECT_EQ(hit(10, 10), nullptr);
}

// Neither a gap nor a hole shows anything to tap, so the tap must be caught by the stack itself,
// which then works out the cell from the pixel.
TEST_F(VGridTest, ATapOnAHoleOrAGapReachesTheStacksTouchListener) {
    VGrid::CELL_SPACING = 4;
    build(board_test::boardDocument(
              9, 12, [](unsigned x, unsigned y) { return x == 4 && y == 5 ? orvane::Value() : orvane::Value("?"); }),
          match3::GridRect{0, 0, 9, 12});
    vgrid->setPosition(20, 30);
    orvane::TouchListener listener(vgrid->touchTarget);
    std::vector<std::string> taps;
    listener.click = [&] {
        taps.push_back(std::to_string(VGrid::fromPixels(listener.startPoint().x)) + "," +
                       std::to_string(VGrid::fromPixels(listener.startPoint().y)) + " at " +
                       std::to_string(static_cast<int>(listener.startPoint().x)));
    };
    // The gap between columns 0 and 1 (pixels 114 to 117), then the disabled cell (4, 5).
    for (const rt::Point& board : std::vector<rt::Point>{{116, 50}, {VGrid::toPixels(4), VGrid::toPixels(5)}}) {
        // The touches are given in stage coordinates, hence the added window position. The
        // viewport starts at (0, 0), so board and window pixels agree.
        touch(TouchPhase::began, 20 + board.x, 30 + board.y);
        touch(TouchPhase::ended, 20 + board.x, 30 + board.y);
    }
    // The listener reports board pixels, 116 and not 136. Pixel 116 lies in the gap and counts as
    // column 0; the centre of column 4 is 4 * 118 + 57 = 529.
    EXPECT_EQ(taps, (std::vector<std::string>{"0,0 at 116", "4,5 at 529"}));
}

// With a duration of 0 there is no animation to hand back, and callers have to expect null. The
// masks stay as they are because no pan needs them swapped.
TEST_F(VGridTest, ShowingAtOnceReturnsNothingAndTouchesNoMask) {
    buildBoard(24);
    ASSERT_EQ(layers().layerMasked->mask(), layers().vmask);
    EXPECT_EQ(vgrid->mask(), nullptr);
    EXPECT_EQ(vgrid->centerAt(4.5, 14, 0), nullptr);
    EXPECT_EQ(vgrid->mask(), nullptr);
    EXPECT_EQ(layers().layerMasked->mask(), layers().vmask);
    // The pan happened at once: rows 8 to 19 fill the window.
    EXPECT_EQ(windowOrigin().y, 8 * 114);
}

// At rest the mask on layerMasked clips and the window has none. While panning it is the other way
// round, and completion must restore the first state.
TEST_F(VGridTest, APanClipsToTheWindowUntilItCompletes) {
    buildBoard(24);
    EXPECT_EQ(windowOrigin().y, 0);
    // The viewport is set before the pan, and the resting mask is found at this place once the pan
    // is over.
    grid().viewport.y = 3;
    std::shared_ptr<rt::Animatable> pan = vgrid->centerAt(4.5, 9, 1);
    ASSERT_NE(pan, nullptr);
    ASSERT_EQ(vgrid->mask(), vgrid->vmaskAll);
    // This mask is in window coordinates, so it stays put while the board slides beneath it.
    EXPECT_EQ(rectText(vgrid->vmaskAll->getBounds(nullptr)), "-30,-30,1086,1428");
    EXPECT_EQ(layers().layerMasked->mask(), nullptr);
    // Partway through, the board has to be strictly between its start at 0 and its end at 342.
    frames(30);
    EXPECT_GT(windowOrigin().y, 0);
    EXPECT_LT(windowOrigin().y, 3 * 114);
    EXPECT_EQ(vgrid->mask(), vgrid->vmaskAll);
    frames(35);
    EXPECT_EQ(windowOrigin().y, 3 * 114);
    EXPECT_EQ(vgrid->mask(), nullptr);
    EXPECT_EQ(layers().layerMasked->mask(), layers().vmask);
    // The resting mask returns at the new viewport: 342 - 30 = 312.
    EXPECT_EQ(rectText(layers().vmask->getBounds(nullptr)), "-30,312,1086,1428");
}

// The board has no room to scroll, so the centre asked for has no effect. The pan still runs for
// its full time, and its end must still give the masks back.
TEST_F(VGridTest, OnAGridOfTheViewportsSizeAPanMovesNothingButStillSwapsTheMasks) {
    buildBoard();
    const rt::Point before = windowOrigin();
    ASSERT_NE(vgrid->centerAt(2, 3, 0.5), nullptr);
    EXPECT_EQ(vgrid->mask(), vgrid->vmaskAll);
    EXPECT_EQ(layers().layerMasked->mask(), nullptr);
    frames(10);
    EXPECT_EQ(windowOrigin().x, before.x);
    EXPECT_EQ(windowOrigin().y, before.y);
    // 40 frames in all, enough to outlast the 0.5 that were asked for.
    frames(30);
    EXPECT_EQ(windowOrigin().x, before.x);
    EXPECT_EQ(windowOrigin().y, before.y);
    EXPECT_EQ(vgrid->mask(), nullptr);
    EXPECT_EQ(layers().layerMasked->mask(), layers().vmask);
}

// The first pan heads for row 12 and is interrupted after 20 frames. If it went on running it
// could pull the board to 12 * 114 or swap the masks again at its own end.
TEST_F(VGridTest, APanStartedDuringAnotherReplacesIt) {
    buildBoard(24);
    grid().viewport.y = 12;
    vgrid->centerAt(4.5, 18, 1);
    frames(20);
    grid().viewport.y = 4;
    vgrid->centerAt(4.5, 10, 1);
    frames(70);
    // Only the second target counts: row 10 - 6 = 4 at the top, and the mask at 4 * 114 - 30 =
    // 426.
    EXPECT_EQ(windowOrigin().y, 4 * 114);
    EXPECT_EQ(vgrid->mask(), nullptr);
    EXPECT_EQ(rectText(layers().vmask->getBounds(nullptr)), "-30,426,1086,1428");
}

// The getters look views up by the model object itself and give null for one the stack has no view
// of, so a caller has to check the result.
TEST_F(VGridTest, TheGettersFindTheStacksViews) {
    buildBoard();
    match3::Cell& cell = *grid().getCell(3, 4);
    ASSERT_NE(vgrid->getVCellByCell(cell), nullptr);
    EXPECT_EQ(vgrid->getVCellByCell(cell)->name(), "cell 3,4");
    ASSERT_NE(cell.gem, nullptr);
    EXPECT_EQ(vgrid->getVGemByGem(*cell.gem)->name(), "gem 3,4");
    match3::Gem stray;
    EXPECT_EQ(vgrid->getVGemByGem(stray), nullptr);
    match3::Wall wall(0, 0, 1, 0);
    EXPECT_EQ(vgrid->getVWallByWall(wall), nullptr);
}

} // namespace
