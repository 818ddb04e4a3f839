/*
 * Checks a scrolling list that holds all its items as real children, stacks them with a gap and
 * sizes its content from them. Adding, inserting and removing an item lays the stack out again at
 * once, whereas a changed visibility takes effect at an explicit update. The list shares its items
 * with the caller: removing detaches them without disposing them. The fixture gives the list a 300
 * × 250 viewport and a gap of 10, on which the expected positions and scroll limits rest.
 */
#include "orvane/scene/containers/FiniteList.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/Tween.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <vector>

using orvane::Container;
using orvane::FiniteList;

namespace {

class FiniteListTest : public ui_test::DisplayTest {
protected:
    std::shared_ptr<FiniteList> list = root().addChild(std::make_shared<FiniteList>(10));

    FiniteListTest() { list->resize(300, 250); }

    // A row of the given height, whose width the list sets.
    std::shared_ptr<Container> row(double height) {
        // The initial width of 50 differs from the list's 300, so a check on the width shows that
        // the list has set it.
        auto r = std::make_shared<Container>();
        r->resize(50, height);
        return r;
    }
    // Positions are read in child order, so a wrong order in the content shows up as well as a
    // wrong offset.
    std::vector<double> tops() const {
        std::vector<double> out;
        for (const auto& child : list->content()->children())
            out.push_back(child->y());
        return out;
    }
};

} // namespace

TEST_F(FiniteListTest, ItemsStackWithTheGapTakeTheWidthAndSizeTheContent) {
    const auto first = row(100), second = row(60), third = row(40);
    list->addItem(first);
    list->addItem(second);
    list->addItem(third);
    list->addItem(second); // already in the list
    EXPECT_EQ(list->items, (std::vector<std::shared_ptr<rt::DisplayObject>>{first, second, third}));
    // Each top is the previous top plus that row's height plus 10: 0, 110, 180. The last row adds
    // no gap, so the content ends at 180 + 40 = 220.
    EXPECT_EQ(tops(), (std::vector<double>{0, 110, 180}));
    EXPECT_EQ(first->w(), 300);
    EXPECT_EQ(list->contentH(), 220);
    EXPECT_EQ(list->inBoundsY(-1000), 0); // shorter than the viewport
    EXPECT_FALSE(list->verticalBarLaidOut());

    // A plain display object is scaled to the width.
    const auto plain = std::make_shared<rt::Quad>(100, 30);
    list->addItem(plain);
    // Only the width is scaled. The height stays 30, which makes the content 220 + 10 + 30 = 260
    // high and leaves 260 - 250 = 10 to scroll.
    EXPECT_EQ(plain->width(), 300);
    EXPECT_EQ(list->contentH(), 260);
    EXPECT_EQ(list->inBoundsY(-1000), -10);

    list->setW(200);
    for (const auto& item : list->items)
        EXPECT_EQ(Container::getWidth(*item), 200);
}

TEST_F(FiniteListTest, InsertingRemovingAndEmptyingKeepItemsUndisposed) {
    const auto first = row(30), second = row(30), front = row(20);
    list->addItem(first);
    list->addItem(second);
    // Inserting at index 0 has to change the item order and the child order alike, and pushes the
    // others down by 20 + 10.
    list->addItem(front, 0);
    EXPECT_EQ(list->items.front(), front);
    EXPECT_EQ(list->content()->getChildAt(0), front);
    EXPECT_EQ(tops(), (std::vector<double>{0, 30, 70}));

    const auto stranger = row(10);
    list->removeItem(stranger.get()); // not in the list: nothing happens
    EXPECT_EQ(list->items.size(), 3u);
    // The list lets go of the row without disposing it, so the caller can use it again. The
    // remaining rows close up at once.
    list->removeItem(first.get());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_FALSE(first->isDisposed());
    EXPECT_EQ(tops(), (std::vector<double>{0, 30}));

    list->removeItems();
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(list->content()->numChildren(), 0);
    EXPECT_FALSE(front->isDisposed());
    EXPECT_FALSE(second->isDisposed());
    EXPECT_EQ(list->contentH(), 0);
}

TEST_F(FiniteListTest, UpdateStopsScrollingAndLeavesTheContentWhereItIs) {
    for (int i = 0; i < 10; ++i)
        list->addItem(row(90)); // 10 × 100 − 10 = 990 high
    // Without a duration the jump is immediate. The content can scroll to 250 - 990 = -740, so
    // -700 is within reach.
    list->scrollTo(0, -700);
    const auto tween = list->scrollTo(0, 0, 1);
    frames(5);
    const double at = list->content()->y();
    ASSERT_GT(at, -700);
    ASSERT_LT(at, 0);
    // Removing an item updates the list, which kills the running scroll. The content then stays at
    // the position reached so far.
    list->removeItem(list->items.back().get());
    EXPECT_TRUE(tween->isKilled());
    frames(5);
    EXPECT_EQ(list->content()->y(), at);
}

TEST_F(FiniteListTest, TheVisibleFilterLeavesExactlyTheItemsMeetingTheViewport) {
    std::vector<std::shared_ptr<Container>> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back(std::static_pointer_cast<Container>(row(90)));
    for (const auto& r : rows)
        list->addItem(r);
    list->setVisibleFilter(true);
    list->scrollTo(0, -150); // viewport 150 to 400: rows 1 to 3 (row 4 starts at 400)
    const auto visible = [&] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            if (rows[i]->visible())
                out.push_back(i);
        return out;
    };
    EXPECT_EQ(visible(), (std::vector<int>{1, 2, 3}));

    // Under the filter every item takes its place again, whatever the caller made invisible.
    rows[0]->setVisible(false);
    // While the filter is on, visibility is the filter's own output, so it cannot also mean that a
    // row takes no place: row 0 keeps its space and row 2 stays at 200.
    list->update();
    EXPECT_EQ(rows[2]->y(), 200);
    EXPECT_EQ(visible(), (std::vector<int>{1, 2, 3}));

    // Without it, an invisible item takes no place.
    list->setVisibleFilter(false);
    rows[0]->setVisible(false);
    // Seven rows are left in the stack, so the content is 7 × 100 - 10 = 690 high.
    list->update();
    EXPECT_EQ(rows[1]->y(), 0);
    EXPECT_EQ(list->contentH(), 690);
}

TEST_F(FiniteListTest, ADisposedListMidScrollReleasesItsItems) {
    // Weak pointers watch the row and the list. The inner block drops the local strong reference,
    // so afterwards only the list side can keep the row alive.
    std::weak_ptr<Container> weakRow;
    {
        auto r = row(400);
        weakRow = r;
        list->addItem(r);
        list->addItem(row(400));
    }
    // The list is disposed while a scroll is under way, so both checks would fail if the running
    // tween kept the list or its rows alive.
    EXPECT_TRUE(disposeMidScroll(list, -500).expired());
    EXPECT_TRUE(weakRow.expired());
}
