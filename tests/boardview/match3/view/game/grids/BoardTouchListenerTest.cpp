// The board input's touch adapter: a touch at a window pixel reaches the input as the board pixel
// under it, whatever the window's scale and wherever the camera stands, and the touch's life is
// told in the engine's terms (down, moves, up, then a click or the end of a drag).
#include "match3/view/game/grids/BoardTouchListener.h"
#include "boardview/support/BoardTest.h"
#include "match3/model/game/Grid.h"
#include "match3/view/game/grids/VGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using match3::BoardTouchListener;
using rt::TouchPhase;

class BoardTouchListenerTest : public board_test::BoardTest {
protected:
    // A board of 9 × 24 cells whose window shows 9 × 12, at (20, 30) on a root scaled as the game
    // scales it to a window of `width` pixels (the stage is the window, the root the design).
    void open(double width, double height) {
        build(board_test::boardDocument(9, 24), match3::GridRect{0, 0, 9, 12});
        vgrid->setPosition(20, 30);
        scene.setViewPort(rt::Rectangle{0, 0, width, height});
        stage.setStageSize(width, height);
        scale = width / 1080;
        root().setScale(scale);
        adapter = std::make_shared<BoardTouchListener>(vgrid->touchTarget);
        adapter->down = [this] { calls.push_back("down " + cellOf(adapter->startPoint())); };
        adapter->move = [this] {
            calls.push_back(std::string(adapter->isDragging() ? "drag " : "move ") + cellOf(adapter->stopPoint()));
        };
        adapter->dragStart = [this] { calls.push_back("dragStart"); };
        adapter->up = [this] { calls.push_back("up " + cellOf(adapter->stopPoint())); };
        adapter->click = [this] { calls.push_back("click " + cellOf(adapter->startPoint())); };
        adapter->dragStop = [this] { calls.push_back("dragStop"); };
    }
    // The window pixel of a cell's centre with the window showing rows from `top` on, worked out by
    // hand: the root's scale times the board window's place plus the cell's place in it.
    rt::Point pixelOf(double cellX, double cellY, double top) const {
        return {scale * (20 + cellX * 114 + 57), scale * (30 + (cellY - top) * 114 + 57)};
    }
    static std::string cellOf(const match3::TouchPoint& p) {
        return std::to_string(match3::VGrid::fromPixels(p.x)) + "," + std::to_string(match3::VGrid::fromPixels(p.y));
    }
    void at(TouchPhase phase, const rt::Point& window) { touch(phase, window.x, window.y); }

    double scale = 1;
    std::shared_ptr<BoardTouchListener> adapter;
    std::vector<std::string> calls;
};

TEST_F(BoardTouchListenerTest, ATapIsTheCellUnderItAtEveryWindowScaleAndCameraPosition) {
    struct Row {
        double width, height;
        double panTo; // the row the camera centres, none below 0
        double top;   // the first row the window then shows
    };
    for (const Row& row : std::vector<Row>{
             {540, 960, -1, 0}, {1080, 1920, -1, 0}, {540, 960, 14, 8}, {810, 1440, 18, 12}, {432, 768, 9, 3}}) {
        SCOPED_TRACE(std::to_string(row.width) + " pan " + std::to_string(row.panTo));
        open(row.width, row.height);
        if (row.panTo >= 0) {
            grid().viewport.y = static_cast<int>(row.top);
            vgrid->centerAt(4.5, row.panTo, 0);
        }
        for (const rt::Point& cell :
             std::vector<rt::Point>{{0, row.top}, {8, row.top + 11}, {4, row.top + 5}, {7, row.top + 2}}) {
            calls.clear();
            at(TouchPhase::began, pixelOf(cell.x, cell.y, row.top));
            at(TouchPhase::ended, pixelOf(cell.x, cell.y, row.top));
            const std::string name =
                std::to_string(static_cast<int>(cell.x)) + "," + std::to_string(static_cast<int>(cell.y));
            EXPECT_EQ(calls, (std::vector<std::string>{"down " + name, "up " + name, "click " + name}));
        }
        vgrid->removeFromParent();
        vgrid->dispose();
        vgrid.reset();
    }
}

TEST_F(BoardTouchListenerTest, ADragIsMeasuredInBoardPixelsSoAHalfSizeWindowNeedsHalfTheMouseTravel) {
    open(540, 960);
    const rt::Point start = pixelOf(3, 5, 0);
    // 14 window pixels are 28 board pixels: still a tap, wherever it ends.
    at(TouchPhase::began, start);
    at(TouchPhase::moved, {start.x + 14, start.y});
    at(TouchPhase::ended, {start.x + 14, start.y});
    EXPECT_EQ(calls, (std::vector<std::string>{"down 3,5", "move 3,5", "up 3,5", "click 3,5"}));
    // 16 window pixels are 32 board pixels: a drag, then the touch goes on to the next cell below.
    calls.clear();
    at(TouchPhase::began, start);
    at(TouchPhase::moved, {start.x, start.y + 16});
    at(TouchPhase::moved, {start.x, start.y + 57});
    at(TouchPhase::ended, {start.x, start.y + 57});
    EXPECT_EQ(calls, (std::vector<std::string>{"down 3,5", "dragStart", "drag 3,5", "drag 3,6", "up 3,6", "dragStop"}));
}

TEST_F(BoardTouchListenerTest, TheEnginesDragDistanceHoldsAndADisposedAdapterHearsNothing) {
    open(1080, 1920);
    adapter->dragDistance = 100;
    const rt::Point start = pixelOf(2, 2, 0);
    at(TouchPhase::began, start);
    at(TouchPhase::moved, {start.x + 90, start.y});
    at(TouchPhase::ended, {start.x + 90, start.y});
    EXPECT_EQ(calls.back(), "click 2,2");
    EXPECT_FALSE(adapter->isDragging());

    calls.clear();
    adapter->dispose();
    at(TouchPhase::began, start);
    at(TouchPhase::ended, start);
    EXPECT_TRUE(calls.empty());
    EXPECT_THROW(BoardTouchListener(nullptr), std::logic_error);
}

} // namespace
