/*
 * Checks how a tab set divides its size among its buttons and how its selection reacts to code and
 * to taps. In resizing mode the tabs share the length left after padding and gaps; otherwise they
 * keep their own size and the set takes its size from them. Selecting by index changes the state
 * silently, whereas a tap also signals, even on the tab already selected.
 */
#include "orvane/scene/controls/TabSet.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "ui/UiTestSupport.h"

#include <algorithm>
#include <memory>

using orvane::Button;
using orvane::TabSet;
using rt::TouchPhase;

namespace {

class TabSetTest : public ui_test::DisplayTest {
protected:
    int changes = 0;

    // The listener is attached after the tabs are added, so anything signalled while building is
    // not counted. The counter belongs to the fixture and is shared by all sets made in one test.
    std::shared_ptr<TabSet> make(bool horizontal, int gap, bool resize, int n = 3) {
        auto set = root().addChild(std::make_shared<TabSet>(horizontal, gap, resize));
        for (int i = 0; i < n; ++i) {
            auto tab = std::make_shared<Button>();
            tab->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>());
            tab->resize(50, 40);
            set->addTab(tab);
        }
        set->signalTabChanged.add([this] { ++changes; });
        return set;
    }
    void tap(double x, double y) {
        touch(TouchPhase::began, x, y);
        touch(TouchPhase::ended, x, y);
    }
};

} // namespace

TEST_F(TabSetTest, HorizontalWidthsShareNGaps) {
    // Each tab gets (width - paddings) / 3 - gap, rounded down, so there is one gap per tab and
    // not one fewer. For width 330, gap 10 and paddings of 5, that is (330 - 10 - 30) / 3 = 96.67,
    // hence 96. A width of 20 cannot hold 30 of gaps and gives 0, not a negative size.
    const struct {
        int gap, paddingL, paddingR;
        double width, tabWidth;
    } cases[] = {
        {10, 0, 0, 330, 100}, {10, 5, 5, 330, 96}, {0, 0, 0, 100, 33}, {10, 0, 0, 20, 0}, {-5, 0, 0, 99, 33},
    };
    for (const auto& c : cases) {
        auto set = make(true, c.gap, true);
        set->spacing.paddingL = c.paddingL;
        set->spacing.paddingR = c.paddingR;
        set->setW(c.width);
        for (const auto& t : set->tabs())
            EXPECT_DOUBLE_EQ(t->w(), c.tabWidth) << c.width;
        // The position is one tab plus one gap, with no left padding added: in the padded case the
        // second tab is at 96 + 10 = 106.
        EXPECT_DOUBLE_EQ(set->tabs()[1]->x(), c.tabWidth + std::max(0, c.gap)); // a negative gap counts as 0
        set->removeFromParent();
    }
}

TEST_F(TabSetTest, SizingPerOrientation) {
    auto vertical = make(false, 10, true);
    vertical->resize(120, 330);
    EXPECT_DOUBLE_EQ(vertical->tabs()[0]->w(), 120);
    EXPECT_DOUBLE_EQ(vertical->tabs()[2]->h(), 100);
    // Two tabs of 100 and two gaps of 10 lie above the third tab.
    EXPECT_DOUBLE_EQ(vertical->tabs()[2]->y(), 220);

    auto horizontal = make(true, 10, true);
    horizontal->spacing.paddingT = 4;
    horizontal->spacing.paddingB = 6;
    horizontal->setH(80);
    EXPECT_DOUBLE_EQ(horizontal->tabs()[0]->y(), 4);
    // Across the row, padding is taken from the height: 80 - 4 - 6 = 70.
    EXPECT_DOUBLE_EQ(horizontal->tabs()[0]->h(), 70);

    auto fixed = make(true, 10, false);
    // Three tabs of 50 with the two gaps between them make 170. A later setW leaves the tabs at
    // 50.
    EXPECT_DOUBLE_EQ(fixed->w(), 170); // sized to its tabs
    fixed->setW(600);
    EXPECT_DOUBLE_EQ(fixed->tabs()[0]->w(), 50);
}

TEST_F(TabSetTest, SelectedIndexNeverSignals) {
    auto set = make(true, 10, false);
    set->setSelectedIndex(1);
    EXPECT_EQ(set->selectedIndex(), 1);
    EXPECT_TRUE(set->tabs()[1]->selected());
    for (int i : {-1, 3}) {
        // Selecting a real tab again before each bad index ensures that -1 and 3 each have a
        // selection to clear.
        set->setSelectedIndex(1);
        set->setSelectedIndex(i);
        EXPECT_EQ(set->selectedIndex(), -1);
        EXPECT_EQ(set->selectedTab(), nullptr);
        EXPECT_FALSE(set->tabs()[1]->selected());
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(TabSetTest, TapSelectsAndReTapSignalsAgain) {
    auto set = make(true, 10, false);
    // The tabs start at 0, 60 and 120, so x 70 hits the second and x 10 the first.
    tap(70, 20);
    EXPECT_EQ(set->selectedIndex(), 1);
    EXPECT_EQ(changes, 1);
    tap(10, 20);
    EXPECT_EQ(set->selectedIndex(), 0);
    EXPECT_FALSE(set->tabs()[1]->selected());
    EXPECT_EQ(changes, 2);
    // Right after the tap the chosen button reports the disabled state, and it reaches the
    // selected state only as time advances, hence the wait before tapping it again.
    EXPECT_EQ(set->tabs()[0]->state(), Button::STATE_DISABLED);
    loop.advance(500);
    EXPECT_EQ(set->tabs()[0]->state(), Button::STATE_SELECTED);
    tap(10, 20);
    EXPECT_EQ(set->selectedIndex(), 0);
    EXPECT_EQ(changes, 3);
}
