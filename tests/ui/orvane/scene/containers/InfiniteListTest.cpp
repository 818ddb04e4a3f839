/*
 * Checks how scrolling lists and grids create, reuse, fill and select their item renderers, and
 * which items a viewport shows. Each test gets a fresh fixture whose factory counts the renderers
 * it makes, while the renderer counts its own refreshes, so creation, reuse and refilling can be
 * told apart. The usual path is to size a list, set its items, scroll, tap or select, and then
 * compare displayed indices, content size and counters with figures worked out from item size and
 * spacing. Items must be set before a renderer is fetched, and an index away from the viewport may
 * have none.
 */
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/containers/InfiniteContainerItem.h"
#include "orvane/scene/containers/InfiniteContainerItemButton.h"
#include "orvane/scene/containers/InfiniteContainerItemText.h"
#include "orvane/scene/containers/InfiniteOrientedList.h"
#include "orvane/scene/containers/InfiniteTiledList.h"
#include "orvane/scene/text/Text.h"
#include "runtime/tween/Tween.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::Container;
using orvane::InfiniteContainer;
using orvane::InfiniteContainerItem;
using orvane::InfiniteContainerItemText;
using orvane::InfiniteList;
using orvane::InfiniteOrientedList;
using orvane::InfiniteTiledList;
using orvane::Value;
using rt::TouchPhase;

namespace {

// Shows its item and whether the list calls it selected, counting the refreshes.
class Row : public InfiniteContainerItem {
public:
    void setData(const Value& value) override {
        shown = value;
        // Asks about the argument, not the copy in shown: a copy stands for the first equal item.
        // With {"x", "x", "y"} and index 1 selected, asking with shown would report the second row
        // as unselected. The answer is a snapshot that stays as it is until the next refresh.
        selected = list->isSelected(value);
        ++dataCalls;
    }
    Value shown;
    bool selected = false;
    int dataCalls = 0;
};

std::shared_ptr<const Value> numbers(int n) {
    // Starting from an explicit array makes numbers(0) an empty sequence rather than a
    // default-constructed value.
    auto items = std::make_shared<Value>(Value::array());
    for (int i = 0; i < n; ++i)
        items->push_back("item " + std::to_string(i));
    return items;
}

class InfiniteListTest : public ui_test::DisplayTest {
protected:
    int made = 0;
    // Captures the fixture, so made adds up the renderers of every list in a test that was given
    // this factory.
    InfiniteContainer::ItemFactory factory = [this] {
        ++made;
        return std::make_shared<Row>();
    };

    // The slots are indexed by item and are null where no renderer is assigned, so the result is
    // in ascending order and its back() is the last displayed item.
    template <class L> std::vector<int> displayed(const L& list) const {
        std::vector<int> out;
        for (std::size_t i = 0; i < list.itemRenderers().size(); ++i)
            if (list.itemRenderers()[i])
                out.push_back(static_cast<int>(i));
        return out;
    }
    // Valid only for an index that is displayed now, in a list built with the fixture's factory:
    // neither the null case nor the type is checked.
    static Row& row(const InfiniteContainer& list, int i) { return static_cast<Row&>(*list.getItemRenderer(i)); }
    // Both ends are included: range(0, 0) holds one index, and a from above to gives an empty
    // vector.
    static std::vector<int> range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i)
            out.push_back(i);
        return out;
    }
};

} // namespace

TEST_F(InfiniteListTest, AColumnSizesItsContentAndShowsTheRowsMeetingTheViewport) {
    auto list = root().addChild(std::make_shared<InfiniteList>(factory, 140, 4));
    list->setItems(numbers(0));
    EXPECT_EQ(list->content()->h(), 0); // max(0, -spacing)
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(made, 0);

    list->resize(300, 600);
    list->setItems(numbers(10));
    // Ten rows of 140 with nine gaps of 4 make 1436. At a pitch of 144 the fifth row starts at
    // 576, inside the 600 high viewport, and the sixth at 720, outside it.
    EXPECT_EQ(list->content()->h(), 1436);
    EXPECT_EQ(displayed(*list), range(0, 4)); // the fifth only partly visible
    EXPECT_EQ(made, 5);
    for (int i : range(0, 4)) {
        EXPECT_EQ(list->getItemRenderer(i)->w(), 300) << i;
        EXPECT_EQ(list->getItemRenderer(i)->y(), 144 * i) << i;
        EXPECT_EQ(row(*list, i).shown, "item " + std::to_string(i));
    }
    // Items never given a width by w have renderers of width 0.
    auto narrow = std::make_shared<InfiniteList>(factory, 50);
    narrow->setItems(numbers(3));
    ASSERT_TRUE(narrow->getItemRenderer(0));
    EXPECT_EQ(narrow->getItemRenderer(0)->w(), 0);
}

TEST_F(InfiniteListTest, ScrollingEndToEndReusesRenderersAndRefillsOnlyEnteringOnes) {
    auto list = root().addChild(std::make_shared<InfiniteList>(factory, 140, 4));
    list->resize(300, 600);
    list->setItems(numbers(50));
    std::vector<int> before = displayed(*list);
    std::size_t most = before.size();
    int entered = static_cast<int>(before.size());
    // An absurdly low offset is clamped to the lowest one allowed: 50 rows make 50 * 140 + 49 * 4
    // = 7196, less the viewport of 600, so -6596.
    const double end = list->inBoundsY(-1e9);
    // A step of 7 is far below the pitch of 144, so no row is jumped over. The last step lands on
    // -6594, where row 49, starting at 7056, is in view.
    for (double y = 0; y >= end; y -= 7) {
        list->scrollTo(0, y);
        const std::vector<int> now = displayed(*list);
        // An index missing from the previous step has just entered. The initial fill is already
        // counted through the starting value of entered.
        for (int i : now)
            entered += std::find(before.begin(), before.end(), i) == before.end();
        most = std::max(most, now.size());
        before = now;
    }
    EXPECT_EQ(before.back(), 49);
    EXPECT_EQ(made, static_cast<int>(most)); // only as many as were ever displayed at once
    EXPECT_LE(most, 6u);
    // Must be summed before scrolling back, which adds refills of its own. Equality with entered
    // means one setData per entering row and none for rows that merely moved; hidden spares are
    // children too, so their calls are included.
    int refills = 0;
    for (const auto& child : list->content()->children())
        refills += static_cast<Row&>(*child).dataCalls;
    EXPECT_EQ(refills, entered);

    // Ends at -5, where the viewport covers 5 to 605 and so still shows rows 0 to 4.
    for (double y = end; y <= 0; y += 13)
        list->scrollTo(0, y);
    EXPECT_EQ(made, static_cast<int>(most));
    EXPECT_EQ(displayed(*list), range(0, 4));
    EXPECT_EQ(list->content()->numChildren(), static_cast<int>(most)); // spares stay children, hidden
}

TEST_F(InfiniteListTest, AGridDisplaysEveryIndexBetweenTheFirstAndLastCell) {
    auto grid = std::make_shared<InfiniteTiledList>(factory, 100, 100, 0, 5, 0);
    // Once scrolled by 100, the viewport spans x 100 to 299 and y 0 to 399, so column 3 at 300 and
    // row 4 at 400 stay just outside.
    grid->resize(199, 399);
    // 199 / 5 is 39.8, and the fraction is dropped.
    EXPECT_EQ(grid->itemWidth(), 39); // fixed columns: the width follows w
    grid->setItemWidth(100);
    grid->setItems(numbers(40));
    EXPECT_EQ(grid->content()->w(), 500);
    EXPECT_EQ(grid->content()->h(), 800);
    grid->scrollTo(-100, 0); // columns 1 and 2 of rows 0 to 3
    // The first visible cell is row 0, column 1, index 1; the last is row 3, column 2, index 3 * 5
    // + 2 = 17. Cells between them get renderers even in columns outside the viewport, such as
    // index 5 in column 0.
    EXPECT_EQ(displayed(*grid), range(1, 17));
    EXPECT_EQ(grid->getItemRenderer(7)->x(), 200);
    EXPECT_EQ(grid->getItemRenderer(7)->y(), 100);

    // A single row without items has no columns and shows nothing.
    auto row = std::make_shared<InfiniteOrientedList>(factory, 100, 50, 10, false);
    row->resize(300, 50);
    row->setItems(numbers(0));
    EXPECT_EQ(row->content()->w(), 0);
    EXPECT_TRUE(displayed(*row).empty());
    row->setItems(numbers(6));
    // Six items of 100 with five gaps of 10 make 650. Items start at 0, 110 and 220 within the
    // width of 300; the next starts at 330.
    EXPECT_EQ(row->content()->w(), 650);
    EXPECT_EQ(displayed(*row), range(0, 2));

    // Switching to one column lays the same items out downward.
    row->setVertical(true);
    EXPECT_EQ(row->content()->w(), 100);
    // The same sum downward: 6 * 50 + 5 * 10.
    EXPECT_EQ(row->content()->h(), 350);
    ASSERT_TRUE(row->getItemRenderer(0));
    EXPECT_EQ(row->getItemRenderer(0)->y(), 0);
    EXPECT_EQ(displayed(*row), range(0, 0)); // a viewport 50 high shows the first row only
}

TEST_F(InfiniteListTest, SelectionSignalTable) {
    auto list = root().addChild(std::make_shared<InfiniteList>(factory, 100));
    list->resize(300, 600);
    list->setItems(numbers(10));
    int changes = 0;
    list->signalChange.add([&] { ++changes; });

    struct Step {
        const char* name;
        std::function<void()> act;
        int fires;
        int index;
    };
    // The steps share one list and run in order, each starting from the selection the previous one
    // left, so moving one changes the expected counts of its neighbours.
    const Step steps[] = {
        {"select 2", [&] { list->setSelectedIndex(2); }, 1, 2},
        {"the same again", [&] { list->setSelectedIndex(2); }, 0, 2},
        {"past the end means -1", [&] { list->setSelectedIndex(10); }, 1, -1},
        {"-1 with nothing selected", [&] { list->setSelectedIndex(-1); }, 0, -1},
        {"indices, also empty, always fire", [&] { list->setSelectedIndices({}); }, 1, -1},
        {"indices skip what denotes no item",
         [&] {
             // Index 42 lies past the ten items and is dropped; selectedIndex() then reads 1, not
             // the 3 that was given first.
             list->setSelectedIndices({3, 42, 1});
         },
         1, 1},
        {"replacing the items clears silently", [&] { list->setItems(numbers(10)); }, 0, -1},
    };
    for (const Step& s : steps) {
        changes = 0;
        s.act();
        EXPECT_EQ(changes, s.fires) << s.name;
        EXPECT_EQ(list->selectedIndex(), s.index) << s.name;
    }
    EXPECT_TRUE(list->selectedIndices().empty());

    // A change refreshes the old and the new renderer; they read isSelected then.
    list->setSelectedIndex(1);
    // Read after index 1 is selected, so the difference covers just the change to 0. Row 1 must be
    // refreshed as well, since its selected flag would otherwise stay true.
    const int before = row(*list, 0).dataCalls;
    list->setSelectedIndex(0);
    EXPECT_TRUE(row(*list, 0).selected);
    EXPECT_FALSE(row(*list, 1).selected);
    EXPECT_EQ(row(*list, 0).dataCalls, before + 1);
    EXPECT_EQ(*list->selectedItem(), "item 0");

    // Equal items at other indices are not selected with it.
    list->setItems(std::make_shared<Value>(Value{"x", "x", "y"}));
    list->setSelectedIndex(1);
    EXPECT_FALSE(row(*list, 0).selected);
    EXPECT_TRUE(row(*list, 1).selected);
    list->multipleSelection = true;
    list->setSelectedIndices({0});
    EXPECT_TRUE(row(*list, 0).selected);
    EXPECT_FALSE(row(*list, 1).selected);
    EXPECT_TRUE(list->isSelected(Value("x"))); // a copy stands for the first equal item
}

TEST_F(InfiniteListTest, TapsSelectToggleAndClear) {
    auto list = root().addChild(std::make_shared<InfiniteList>(factory, 100));
    list->resize(300, 600);
    list->setItems(numbers(3));
    int changes = 0, clicks = 0;
    list->signalChange.add([&] { ++changes; });
    list->signalClick.add([&] { ++clicks; });
    // Zeroes both counters first, so they describe the latest tap alone. Pressing and releasing at
    // one point keeps the touch from becoming a drag.
    const auto tap = [&](double x, double y) {
        changes = clicks = 0;
        touch(TouchPhase::began, x, y);
        touch(TouchPhase::ended, x, y);
    };

    struct Step {
        double y;
        int changes;
        int index;
    };
    // Single selection: select, a second tap changes nothing, a tap past the items clears.
    for (const Step s : {Step{150, 1, 1}, Step{150, 0, 1}, Step{450, 1, -1}}) {
        // Rows are 100 high, so y 150 hits index 1, while three rows end at 300 and y 450 hits
        // none. The click signal fires in every case, even when the selection stays the same.
        tap(50, s.y);
        EXPECT_EQ(clicks, 1) << s.y;
        EXPECT_EQ(changes, s.changes) << s.y;
        EXPECT_EQ(list->selectedIndex(), s.index) << s.y;
    }

    list->multipleSelection = true;
    tap(50, 50);
    tap(50, 250);
    EXPECT_EQ(list->selectedIndices(), (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(list->selectedItems(), (Value{"item 0", "item 2"}));
    tap(50, 50); // toggled off: the index goes to -1 and the change fires
    EXPECT_EQ(changes, 1);
    // With multiple selection, -1 does not mean that nothing is selected: item 2 still is, as
    // selectedIndices() shows.
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(list->selectedIndices(), (std::vector<std::uint32_t>{2}));
    EXPECT_FALSE(row(*list, 0).selected);
    EXPECT_TRUE(row(*list, 2).selected);
    tap(50, 450); // past the last item adds nothing
    EXPECT_EQ(list->selectedIndices(), (std::vector<std::uint32_t>{2}));

    // The strip of a laid-out bar still selects the row under it.
    list->multipleSelection = false;
    // Twenty rows are 2000 high and overflow the viewport, which brings the bar in; the three rows
    // used so far would fit without one.
    list->setItems(numbers(20));
    ASSERT_TRUE(list->verticalBarLaidOut());
    tap(296, 350);
    EXPECT_EQ(list->selectedIndex(), 3);
}

TEST_F(InfiniteListTest, CenterAtAndBadFactories) {
    auto list = std::make_shared<InfiniteList>(factory, 140, 4);
    list->resize(300, 600);
    list->setItems(numbers(10));
    // An index without an item yields a finished tween instead of null and leaves the content
    // where it was.
    const auto none = list->centerAt(-1);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isComplete());
    EXPECT_EQ(list->content()->y(), 0);
    list->centerAt(5); // -720 + (460 >> 1)
    EXPECT_EQ(list->content()->y(), -490);
    // Centring would need -1296 + 230 = -1066, which is below the lowest offset of -836.
    list->centerAt(9); // as far as the bounds allow
    EXPECT_EQ(list->content()->y(), 600 - 1436);

    try {
        InfiniteList bad(nullptr, 10);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("itemFactory must be Function or Class"), std::string::npos);
    }
}

TEST_F(InfiniteListTest, ReplacedItemsReuseThePoolAndADisposedListMidScrollReleasesEverything) {
    auto list = root().addChild(std::make_shared<InfiniteList>(factory, 100));
    list->resize(300, 600);
    auto first = numbers(50);
    std::weak_ptr<const Value> weakFirst = first;
    // Moved in so that the test keeps no strong reference of its own; otherwise weakFirst could
    // not expire.
    list->setItems(std::move(first));
    // Row 6 starts at 600, exactly on the lower edge, and still counts. The scroll to -450 also
    // needs seven rows, 4 to 10, so the pool does not grow.
    EXPECT_EQ(made, 7); // rows 0 to 6 meet the viewport
    list->scrollTo(0, -450);
    // Fewer items than the pool holds, none, and then more than fit: the last case takes all seven
    // renderers back into use.
    for (int n : {3, 0, 20}) {
        list->setItems(numbers(n));
        EXPECT_EQ(list->content()->y(), 0) << n; // back to the top left
        EXPECT_EQ(list->selectedIndex(), -1) << n;
    }
    EXPECT_TRUE(weakFirst.expired()); // the list keeps only the current sequence
    EXPECT_EQ(made, 7);
    EXPECT_EQ(list->content()->numChildren(), 7);
    EXPECT_EQ(displayed(*list), range(0, 6));

    std::weak_ptr<Container> weakRenderer = list->getItemRenderer(0);
    EXPECT_TRUE(disposeMidScroll(list, -1000).expired());
    EXPECT_TRUE(weakRenderer.expired());
}

TEST_F(InfiniteListTest, TextRenderersShowTheProvidersTextAndFormatTheSelection) {
    std::vector<std::pair<std::string, bool>> formatted;
    auto list = root().addChild(std::make_shared<InfiniteList>(
        [&] {
            return std::make_shared<InfiniteContainerItemText>(
                std::make_shared<orvane::Text>(10, 10), [](const Value& v) { return "#" + v.dump(); },
                [&](orvane::Text& label, bool selected) { formatted.emplace_back(label.text(), selected); });
        },
        40));
    list->resize(250, 100);
    list->setItems(std::make_shared<Value>(Value{7, 8, 9}));
    const auto& first = static_cast<InfiniteContainerItemText&>(*list->getItemRenderer(0));
    EXPECT_EQ(first.label()->text(), "#7");
    EXPECT_EQ(first.label()->width(), 250); // the label follows the renderer's size
    EXPECT_EQ(first.label()->height(), 40);
    // Drops the calls made by the initial fill. What follows is a single entry, because nothing
    // was selected before and so no old renderer needs formatting; its text is already "#8" when
    // the formatter runs.
    formatted.clear();
    list->setSelectedIndex(1);
    EXPECT_EQ(formatted, (std::vector<std::pair<std::string, bool>>{{"#8", true}}));

    // Without a provider the item itself is shown.
    InfiniteContainerItemText plain(std::make_shared<orvane::Text>(10, 10));
    // This renderer was never handed to a list, and the string appears bare, without quotes.
    plain.setData("chip");
    EXPECT_EQ(plain.label()->text(), "chip");
}

TEST_F(InfiniteListTest, ButtonRenderersAreLabelledWithTheirItems) {
    auto list = root().addChild(std::make_shared<InfiniteList>(
        [] {
            auto button = std::make_shared<orvane::InfiniteContainerItemButton>();
            button->addLabelText("");
            return button;
        },
        50));
    list->resize(200, 120);
    list->setItems(std::make_shared<Value>(Value{"yes", 2}));
    auto& first = static_cast<orvane::InfiniteContainerItemButton&>(*list->getItemRenderer(0));
    EXPECT_EQ(first.list, list.get());
    EXPECT_EQ(first.textLabel(), "yes");
    EXPECT_EQ(static_cast<orvane::InfiniteContainerItemButton&>(*list->getItemRenderer(1)).textLabel(), "2");
    first.labelProvider = [](const Value& v) { return "[" + v.get<std::string>() + "]"; };
    // The first fill ran before the provider was set, so item 0 is refreshed to pass through it.
    // The provider reads a string and sits on this renderer alone; the other one holds the number
    // 2.
    list->updateItemAt(0);
    EXPECT_EQ(first.textLabel(), "[yes]");
}
