/*
 * Tests layouts that place a container's children in a column, a row, wrapped lines or a grid.
 * Each test fills a target with boxes of known size, runs update() and compares the children's
 * positions with numbers worked out by hand. Running positions and centring offsets are cut to
 * whole numbers, which is why exact comparison works. update(true) also sizes the target to its
 * children, and the tests check how this interacts with alignment, hidden children, masks and
 * negative gaps.
 */
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/layouts/LayoutFloat.h"
#include "orvane/scene/layouts/LayoutHorizontal.h"
#include "orvane/scene/layouts/LayoutTiled.h"
#include "orvane/scene/layouts/LayoutVertical.h"
#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using orvane::Container;
using orvane::Layout;
using orvane::LayoutFloat;
using orvane::LayoutHorizontal;
using orvane::LayoutTiled;
using orvane::LayoutVertical;

namespace {

struct P {
    double x, y;
    bool operator==(const P&) const = default;
};

// Lets a failed comparison print the points in readable form; it stands in the same namespace as P
// so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const P& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

class LayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<Container> target = std::make_shared<Container>();

    // A child of an explicit size.
    std::shared_ptr<Container> box(double w, double h) {
        auto c = target->addChild(std::make_shared<Container>());
        c->resize(w, h);
        return c;
    }
    void boxes(int n, double w, double h) {
        for (int i = 0; i < n; ++i)
            box(w, h);
    }
    // In the order of the children, not of their places on screen, and with hidden children
    // included.
    std::vector<P> positions() const {
        std::vector<P> out;
        for (const auto& c : target->children())
            out.push_back({c->x(), c->y()});
        return out;
    }
};

using Ps = std::vector<P>;

} // namespace

TEST_F(LayoutTest, VerticalStacksWithWholeRunningPositionsAndAligns) {
    struct Case {
        const char* name;
        const char* horizontal;
        const char* vertical;
        double targetW, targetH;
        Ps expected;
    };
    // Children 100 × 50.5 and 51 × 40, gap 10: the running y drops the fraction (50.5 + 10 → 60).
    const Case cases[] = {
        {"left top", "left", "top", 200, 300, {{0, 0}, {0, 60}}},
        {"center", "center", "top", 200, 300, {{50, 0}, {74, 60}}},
        {"right", "right", "top", 200, 300, {{100, 0}, {149, 60}}},
        {"bottom moves by height - children", "left", "bottom", 200, 300, {{0, 200}, {0, 260}}},
        {"vertical center", "left", "center", 200, 301, {{0, 100}, {0, 160}}},
        {"unknown values act as left and top", "middle", "middle", 200, 300, {{0, 0}, {0, 60}}},
    };
    for (const Case& c : cases) {
        target->removeChildren();
        target->resize(c.targetW, c.targetH);
        auto first = box(100, 50.5);
        box(51, 40);
        LayoutVertical layout(target.get(), 10, c.horizontal, c.vertical);
        layout.update();
        EXPECT_EQ(positions(), c.expected) << c.name;
    }
    // The target still holds the two children of the last case, which are measured here.
    LayoutVertical layout(target.get(), 10);
    layout.update();
    EXPECT_EQ(layout.childrenHeight(), 100); // the gap after the last child never counts
    EXPECT_EQ(layout.childrenWidth(), 100);
}

TEST_F(LayoutTest, ResizeSizesTheTargetAndCancelsVerticalAlignment) {
    target->resize(300, 300);
    boxes(2, 80, 100);
    LayoutVertical layout(target.get(), 0, "center", "bottom");
    // With true the target shrinks from 300 by 300 to its children, 80 by 200. That leaves no
    // spare room, so neither "center" nor "bottom" moves anything.
    layout.update(true);
    EXPECT_EQ(positions(), (Ps{{0, 0}, {0, 100}})); // the column is as wide as its widest child
    EXPECT_EQ(target->w(), 80);
    EXPECT_EQ(target->h(), 200);

    auto empty = std::make_shared<Container>();
    empty->resize(50, 50);
    // Without children there is nothing to measure, so the size becomes 0 rather than staying at
    // 50.
    LayoutTiled(empty.get()).update(true);
    EXPECT_EQ(empty->w(), 0);
    EXPECT_EQ(empty->h(), 0);
}

TEST_F(LayoutTest, HiddenChildrenAreNeitherPlacedNorMeasured) {
    box(100, 50);
    auto hidden = box(300, 300);
    hidden->setPosition(7, 9);
    hidden->setVisible(false);
    box(100, 50);
    LayoutVertical layout(target.get(), 5);
    layout.update(true);
    // The hidden child keeps its place and adds no gap: the third child follows the first at 50 +
    // 5 = 55, and the total height is 55 + 50 = 105.
    EXPECT_EQ(positions(), (Ps{{0, 0}, {7, 9}, {0, 55}}));
    EXPECT_EQ(target->w(), 100);
    EXPECT_EQ(target->h(), 105);
}

TEST_F(LayoutTest, ReverseWalksFromTheLastChildAndExplicitListsReplaceTheChildren) {
    boxes(3, 10, 20);
    LayoutVertical layout(target.get());
    layout.reverse = true;
    layout.update();
    EXPECT_EQ(positions(), (Ps{{0, 40}, {0, 20}, {0, 0}}));

    layout.reverse = false;
    // From here the layout uses only its own list, in the order of adding: child 2 goes first at 0
    // and child 0 next at 20. Child 1 is not listed and keeps its (99, 99).
    layout.autoChildren = false;
    layout.add(target->getChildAt(2));
    layout.add(target->getChildAt(0));
    const auto stranger = std::make_shared<Container>();
    layout.remove(stranger.get()); // never added: the list stays
    EXPECT_EQ(layout.getTotalChildren(), 2u);
    target->getChildAt(1)->setPosition(99, 99);
    layout.update();
    EXPECT_EQ(positions(), (Ps{{0, 20}, {99, 99}, {0, 0}}));
}

TEST_F(LayoutTest, HorizontalIsTheMirrorImage) {
    target->resize(100, 50);
    box(30, 20);
    box(40, 10);
    LayoutHorizontal layout(target.get(), 5, "center", "bottom");
    layout.update();
    // Row height 50: bottom-aligned at 30 and 40; the row of 75 centred by half(25) = 12.
    EXPECT_EQ(positions(), (Ps{{12, 30}, {47, 40}}));
    // The alignments are plain fields read at each update, so the same layout can be changed and
    // run again. The row of 75 now starts at 100 - 75 = 25, and the heights of 20 and 10 are
    // centred in 50 at 15 and 20.
    layout.horizontalAlign = "right";
    layout.verticalAlign = "center";
    layout.update();
    EXPECT_EQ(positions(), (Ps{{25, 15}, {60, 20}}));
}

TEST_F(LayoutTest, FloatWrapsLinesAndAlignsEachLine) {
    target->resize(250, 0);
    boxes(5, 100, 40);
    LayoutFloat layout(target.get(), 10);
    layout.update();
    EXPECT_EQ(positions(), (Ps{{0, 0}, {110, 0}, {0, 50}, {110, 50}, {0, 100}}));
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[2].size(), 1u);

    layout.horizontalAlign = "center";
    layout.update(); // full lines 210 wide move by 20, the single child by 75
    EXPECT_EQ(positions(), (Ps{{20, 0}, {130, 0}, {20, 50}, {130, 50}, {75, 100}}));

    // A first child wider than the target leaves line 0 empty.
    target->removeChildren();
    box(300, 40);
    layout.horizontalAlign = "left";
    layout.update();
    EXPECT_EQ(positions(), (Ps{{0, 50}}));
    EXPECT_EQ(layout.lines.size(), 2u);
    EXPECT_TRUE(layout.lines[0].empty());
}

TEST_F(LayoutTest, TiledWrapsAtColumnsOrStrictlyBelowTheMaximumWidth) {
    boxes(7, 100, 30);
    LayoutTiled layout(target.get(), 0, 5);
    // columns() and maxWidth() return the layout, so update() can be chained to them. Here the
    // rows are 30 + 5 = 35 apart.
    layout.columns(3).update();
    EXPECT_EQ(positions(), (Ps{{0, 0}, {100, 0}, {200, 0}, {0, 35}, {100, 35}, {200, 35}, {0, 70}}));

    struct Case {
        std::int32_t spacingH;
        std::uint32_t maxWidth;
        double secondRowX;
    };
    // Two children of 100 per row below 300, with or without spacing.
    for (const Case c : {Case{0, 300, 100}, Case{10, 300, 110}}) {
        target->removeChildren();
        boxes(3, 100, 30);
        LayoutTiled tiled(target.get(), c.spacingH, 0);
        tiled.maxWidth(c.maxWidth).update();
        EXPECT_EQ(positions(), (Ps{{0, 0}, {c.secondRowX, 0}, {0, 30}})) << c.spacingH;
    }

    // The whole block is centred as one: the short last row stays at the block's left edge.
    target->removeChildren();
    target->resize(400, 100);
    boxes(4, 100, 30);
    LayoutTiled centred(target.get(), 20, 20, "center", "center");
    centred.columns(3).update();
    // Block 340 × 80: offsets half(60) = 30 and half(20) = 10.
    EXPECT_EQ(positions(), (Ps{{30, 10}, {150, 10}, {270, 10}, {30, 60}}));
}

TEST_F(LayoutTest, NegativeGapsNeverDriveAPositionBelowZero) {
    boxes(3, 50, 50);
    // The next position would be 50 - 100 = -50. It is held at 0, so the children pile up instead
    // of leaving the target.
    LayoutVertical vertical(target.get(), -100);
    vertical.update();
    EXPECT_EQ(positions(), (Ps{{0, 0}, {0, 0}, {0, 0}}));
    LayoutTiled tiled(target.get(), -80, -80);
    tiled.columns(1).update();
    for (const P& p : positions()) {
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
    }
}

TEST_F(LayoutTest, MaskCutsAChildsMeasure) {
    // An explicit size of 100 × 80 is cut to the mask's far edges, x 60 and y 60.
    auto masked = box(100, 80);
    auto mask = std::make_shared<rt::Quad>(60, 50);
    mask->setPosition(0, 10);
    masked->setMask(mask);
    box(10, 10);
    LayoutVertical layout(target.get());
    layout.update();
    // There is no gap, so the second child's y is the measured height of the first: 60 with the
    // mask, where the plain size would give 80.
    EXPECT_EQ(target->getChildAt(1)->y(), 60);
    EXPECT_EQ(layout.childrenWidth(), 60);
}

TEST_F(LayoutTest, UpdateWithResizeSizesTheTargetToItsChildrenForEveryLayout) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Layout>(Container*)> make;
        int children;
        double childW, childH;
        double w, h;
    };
    // The last two numbers of each case are the expected size, with gaps only between children:
    // three of 40 with gaps of 10 give 140, and two of 30 with a gap of 5 give 65. Four tiles
    // without a column limit stay in one row of 4 * 100 + 3 * 20 = 460, wider than the target; in
    // 3 columns they take 340 by 80.
    const Case cases[] = {
        {"vertical", [](Container* t) { return std::make_unique<LayoutVertical>(t, 10); }, 3, 100, 40, 100, 140},
        {"horizontal", [](Container* t) { return std::make_unique<LayoutHorizontal>(t, 5); }, 2, 30, 20, 65, 20},
        {"float", [](Container* t) { return std::make_unique<LayoutFloat>(t, 10); }, 5, 100, 40, 210, 140},
        {"tiled", [](Container* t) { return std::make_unique<LayoutTiled>(t, 20, 20); }, 4, 100, 30, 460, 30},
        {"tiled in 3 columns",
         [](Container* t) {
             auto l = std::make_unique<LayoutTiled>(t, 20, 20);
             l->columns(3);
             return l;
         },
         4, 100, 30, 340, 80},
    };
    for (const Case& c : cases) {
        target->removeChildren();
        // The width of 250 makes the float layout wrap after two children, giving 210 by 140. The
        // height of 999 matches no expected value, so a size left unchanged would fail.
        target->resize(250, 999);
        boxes(c.children, c.childW, c.childH);
        const auto layout = c.make(target.get());
        layout->update(true);
        EXPECT_EQ(target->w(), c.w) << c.name;
        EXPECT_EQ(target->h(), c.h) << c.name;
    }
}
