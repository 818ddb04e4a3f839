/*
 * Checks a list that creates renderers only for the items near its viewport, measures each item's
 * height by filling a renderer, and takes renderers from one pool per item kind. The plain list
 * stacks from the top, the inverted one from the end of a tall provisional content, as a chat
 * does. Until the heights are all known the total reads 0 and scroll limits are provisional; once
 * it is known they follow the real content. Changes to the items mostly wait for the next update,
 * so tests tell the state before it from the state after it. The fixture's factory counts created
 * renderers, and its height table lets a test change an item's height between fills.
 */
#include "orvane/scene/containers/InfiniteDynamicList.h"
#include "orvane/scene/containers/InfiniteContainerItem.h"
#include "orvane/scene/containers/InfiniteDynamicListInverted.h"
#include "runtime/tween/Tween.h"
#include "ui/UiTestSupport.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::Container;
using orvane::InfiniteContainer;
using orvane::InfiniteContainerItem;
using orvane::InfiniteDynamicList;
using orvane::InfiniteDynamicListInverted;
using orvane::Value;

namespace {

// Provisional height of the content while the total is unknown. Inverted items are stacked upwards
// from this coordinate, so the end of the list is in view when the content's y is the viewport
// height minus this value.
constexpr double kInit = 100000;

// Takes the height its item asks for, or what the test says for that id, whenever it is filled.
class Bubble : public InfiniteContainerItem {
public:
    explicit Bubble(std::function<double(const Value&)> heightOf) : heightOf_(std::move(heightOf)) {}
    // Filling is what measures an item: the list reads the height set here. Counting fills by id
    // therefore shows whether an item was measured again.
    void setData(const Value& value) override {
        shown = value;
        ++fills[value["id"].get<int>()];
        setH(heightOf_(value));
    }
    Value shown;
    // The counter is shared by every Bubble and outlives a test, which is why the fixture's
    // constructor clears it.
    inline static std::map<int, int> fills;

private:
    std::function<double(const Value&)> heightOf_;
};

class DynamicList : public ui_test::DisplayTest {
protected:
    using Pool = InfiniteDynamicList::Pool;

    std::map<std::string, std::unique_ptr<Pool>> pools;
    std::map<std::string, int> made;
    std::map<int, double> heightOf;
    // A kind gets its pool on first request and keeps it. `kind` is captured by value because the
    // pool's maker runs after this call has returned, and `made` counts only new renderers, not
    // reused ones.
    InfiniteDynamicList::PoolFactory factory = [this](const Value& item) -> Pool& {
        const std::string kind = item["kind"];
        auto& pool = pools[kind];
        if (!pool)
            pool = std::make_unique<Pool>([this, kind] {
                ++made[kind];
                return std::make_shared<Bubble>([this](const Value& v) {
                    // An entry in heightOf wins over the item's own h. It is looked up at each
                    // fill, so a change takes effect the next time the item is measured.
                    const auto it = heightOf.find(v["id"].get<int>());
                    return it != heightOf.end() ? it->second : v["h"].get<double>();
                });
            });
        return *pool;
    };

    DynamicList() { Bubble::fills.clear(); }

    // Items with ids from 0, kinds a, b, c in turn.
    static Value items(const std::vector<int>& heights) {
        Value out = Value::array();
        for (std::size_t i = 0; i < heights.size(); ++i)
            out.push_back(item(static_cast<int>(i), heights[i]));
        return out;
    }
    // The kind follows from the id, for example id 4 gives 'a' + 1 = "b", so neighbouring items
    // come from different pools.
    static Value item(int id, int height) {
        return {{"id", id}, {"kind", std::string(1, static_cast<char>('a' + id % 3))}, {"h", height}};
    }
    template <class L> std::shared_ptr<L> list(double w, double h, std::uint32_t spacing = 0) {
        auto l = root().addChild(std::make_shared<L>(factory, spacing));
        l->resize(w, h);
        return l;
    }
    // Where the item's renderer is on the list's own area, or -1 without one.
    static double onScreen(const InfiniteDynamicList& l, int i) {
        const auto r = l.getItemRenderer(i);
        return r ? l.content()->y() + r->y() : -1;
    }
    // itemRenderers() is indexed like the items and holds null for an item without a renderer, so
    // the result lists item indexes in ascending order.
    static std::vector<int> displayed(const InfiniteDynamicList& l) {
        std::vector<int> out;
        for (std::size_t i = 0; i < l.itemRenderers().size(); ++i)
            if (l.itemRenderers()[i])
                out.push_back(static_cast<int>(i));
        return out;
    }
};

} // namespace

TEST_F(DynamicList, BottomAnchoredItemsStackUpFromTheEndAndAShortListRestsAtTheTop) {
    auto l = list<InfiniteDynamicListInverted>(300, 0, 20);
    l->paddingT = 10;
    l->setItems(items({100, 60, 80}));
    // A viewport of no height reaches only the last item: nothing bounds the space above yet.
    EXPECT_EQ(displayed(*l), std::vector<int>{2});
    // A total of 0 means not known yet, and the upper scroll limit is then just the top padding.
    EXPECT_EQ(l->measuredTotal(), 0u);
    EXPECT_EQ(l->inBoundsY(1e9), 10);

    l->setH(600);
    l->update();
    EXPECT_EQ(displayed(*l), (std::vector<int>{0, 1, 2}));
    // Counting up from 100000: 100000 - 80 = 99920, then 20 + 60 less is 99840, then 20 + 100 less
    // is 99720. The total is 240 of heights plus two spacings of 20.
    EXPECT_EQ(l->getItemRenderer(0)->y(), 99720);
    EXPECT_EQ(l->getItemRenderer(1)->y(), 99840);
    EXPECT_EQ(l->getItemRenderer(2)->y(), 99920);
    EXPECT_EQ(l->measuredTotal(), 280u);
    EXPECT_EQ(l->content()->h(), kInit);
    EXPECT_EQ(l->getItemRenderer(0)->w(), 300);

    // Once the first item was displayed the items rest at the top, whichever way it scrolls.
    const double rest = 10 + 280 - kInit;
    // The items are shorter than the viewport, so both limits fall on one value: 99720 + 290 -
    // 100000 = 10, which is the top padding.
    EXPECT_EQ(l->inBoundsY(1e9), rest);
    EXPECT_EQ(l->inBoundsY(-1e9), rest);
    l->tail(0);
    EXPECT_EQ(onScreen(*l, 0), 10);
}

TEST_F(DynamicList, AppendingMovesTheItemsUpAtTheNextUpdateAndKeepsAShortListInReach) {
    auto tall = list<InfiniteDynamicListInverted>(300, 300, 20);
    tall->setItems(items({100, 60, 80, 120}));
    const double contentY = tall->content()->y();
    EXPECT_EQ(contentY, 300 - kInit);
    const std::vector<int> before = displayed(*tall);
    std::vector<double> ys;
    for (int i : before)
        ys.push_back(tall->getItemRenderer(i)->y());

    tall->addItem(item(4, 50));
    for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(tall->getItemRenderer(before[k])->y(), ys[k]) << "not before the update";
    tall->update();
    for (std::size_t k = 0; k < before.size(); ++k) {
        // Moving up can push an item out of the displayed range, so one that has lost its renderer
        // is skipped.
        if (const auto r = tall->getItemRenderer(before[k])) {
            // The new item takes 50 plus the spacing of 20 at the end, so those before it move up
            // by 70. The content itself does not move, which is how the new item comes into view
            // at the bottom.
            EXPECT_EQ(r->y(), ys[k] - 70) << before[k];
        }
    }
    EXPECT_EQ(tall->content()->y(), contentY);
    EXPECT_EQ(onScreen(*tall, 4) + 50, 300); // the view at the end shows it at the bottom

    // A short chat keeps its total through an append: no empty space above the first item opens.
    auto chat = list<InfiniteDynamicListInverted>(300, 600, 20);
    chat->setItems(items({100, 60, 80}));
    chat->tail(0);
    chat->addItem(item(3, 50));
    // The huge target is clamped to the upper limit, so this asks how far down the rows can be
    // pulled before the update has counted the new one.
    chat->scrollTo(0, 1e9);
    EXPECT_LE(onScreen(*chat, 0), 0) << "the space above the items is out of reach";
    chat->update();
    EXPECT_EQ(chat->measuredTotal(), 350u);
    chat->scrollTo(0, 1e9);
    EXPECT_EQ(onScreen(*chat, 0), 0);
    chat->tail(0);
    EXPECT_EQ(onScreen(*chat, 0), 0);
    // Row 3 comes after 100 + 60 + 80 and three spacings of 20, at 300. With 350 in a 600 high
    // view, tail and top are the same position.
    EXPECT_EQ(onScreen(*chat, 3), 300);
}

TEST_F(DynamicList, TailReachesTheLastItemWhetherOrNotTheTotalIsKnown) {
    auto l = list<InfiniteDynamicListInverted>(300, 300);
    l->setItems(items(std::vector<int>(10, 100)));
    // Scrolling by 150 stays far from the first item, so the total remains unknown for the first
    // tail.
    l->scrollBy(0, 150);
    ASSERT_EQ(l->measuredTotal(), 0u);
    l->tail(0);
    EXPECT_EQ(onScreen(*l, 9) + 100, 300);
    // The limit is read again on each turn because it changes when the first item is displayed and
    // the total becomes known.
    while (l->content()->y() < l->inBoundsY(1e9))
        l->scrollBy(0, 40);
    ASSERT_EQ(l->measuredTotal(), 1000u);
    EXPECT_EQ(onScreen(*l, 0), 0);
    l->tail(0);
    EXPECT_EQ(onScreen(*l, 9) + 100, 300);

    // An animated tail started before the total is known is re-aimed once it is measured.
    auto top = list<InfiniteDynamicList>(300, 300);
    top->setItems(items(std::vector<int>(10, 100)));
    // Item 3 begins exactly on the viewport's lower edge at 300 and still gets a renderer.
    EXPECT_EQ(displayed(*top), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(top->measuredTotal(), 0u);
    auto tween = top->tail(0.5);
    // With no total the tween aims at the provisional end. Once the last item is measured its
    // target becomes 300 - 1000 = -700.
    EXPECT_EQ(tween->targetValue("y"), 300 - kInit);
    frames(45);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_EQ(top->measuredTotal(), 1000u);
    EXPECT_EQ(tween->targetValue("y"), -700);
    EXPECT_EQ(top->content()->y(), -700);
    EXPECT_EQ(onScreen(*top, 9) + 100, 300);
    EXPECT_EQ(displayed(*top), (std::vector<int>{7, 8, 9}));
}

TEST_F(DynamicList, HeightsAreMeasuredOnceUnlessTheyWereZero) {
    auto l = list<InfiniteDynamicList>(300, 600, 10);
    l->setItems(items({100, 100, 100}));
    heightOf[1] = 250;
    const int fills = Bubble::fills[1];
    // The refill changes the renderer's height to 250, but the height on record stays 100. Item 2
    // is therefore placed at 100 + 10 + 100 + 10 = 220.
    l->updateItem(item(1, 100));
    EXPECT_EQ(Bubble::fills[1], fills + 1);
    EXPECT_EQ(l->getItemRenderer(1)->h(), 250);
    l->update();
    l->setW(200);
    EXPECT_EQ(l->getItemRenderer(1)->w(), 200);
    EXPECT_EQ(l->itemHeightAt(1), 100u);
    EXPECT_EQ(l->getItemRenderer(2)->y(), 220);
    l->updateItem(item(7, 100)); // not in the list

    // A height of 0 is not a measurement: it is taken again whenever a position past it is asked.
    heightOf = {{1, 0}};
    auto zero = list<InfiniteDynamicList>(300, 200);
    zero->setItems(items(std::vector<int>(10, 100)));
    // Item 1 has to be out of range, since the checks count the fills caused by position queries
    // alone.
    zero->scrollTo(0, -600);
    ASSERT_FALSE(zero->getItemRenderer(1));
    EXPECT_EQ(zero->itemHeightAt(1), 0u);
    int before = Bubble::fills[1];
    // Items 0, 2, 3 and 4 give 400 and item 1 adds nothing. Asking for item 1's own position needs
    // only item 0 and does not fill item 1 again.
    EXPECT_EQ(zero->getItemY(5), 400);
    EXPECT_EQ(zero->getItemY(1), 100);
    EXPECT_EQ(Bubble::fills[1], before + 1) << "only the position past it measures it";
    heightOf[1] = 70;
    EXPECT_EQ(zero->getItemY(5), 470);
    EXPECT_EQ(zero->itemHeightAt(1), 70u);
    before = Bubble::fills[1];
    // The 70 measured just before is a real height and is kept, so the same query no longer fills
    // the item.
    zero->getItemY(5);
    EXPECT_EQ(Bubble::fills[1], before);
}

TEST_F(DynamicList, RemovingOutsideTheRangeWaitsForTheNextUpdateInsideItActsAtOnce) {
    auto l = list<InfiniteDynamicList>(300, 300);
    l->setItems(items(std::vector<int>(10, 100)));
    l->scrollTo(0, -400);
    ASSERT_EQ(displayed(*l), (std::vector<int>{3, 4, 5, 6, 7})); // 3 ends on the viewport's top
    const auto fourth = l->getItemRenderer(4);

    l->removeItem(item(1, 100));
    EXPECT_EQ(fourth->y(), 400) << "not before the update";
    // Indexes shift as soon as the item is gone, although positions do not: the renderer of id 4
    // is now found under index 3 while its y is still 400.
    EXPECT_EQ(l->getItemRenderer(3), fourth);
    l->update();
    EXPECT_EQ(fourth->y(), 300);

    const auto removed = l->getItemRenderer(4); // id 5
    const auto next = l->getItemRenderer(5);    // id 6
    ASSERT_EQ(removed->y(), 400);
    // This item is displayed, so its renderer is hidden and the next one moves from 500 to 400
    // without waiting for an update.
    l->removeItem(item(5, 100));
    EXPECT_FALSE(removed->visible());
    EXPECT_EQ(next->y(), 400);
    EXPECT_EQ(l->getItemRenderer(4), next);
    EXPECT_EQ(l->items()->size(), 8u);

    l->removeItem(item(42, 100)); // not in the list
    EXPECT_EQ(l->items()->size(), 8u);
    EXPECT_FALSE(l->scrollToItem(item(42, 100)));
    // After the two removals id 6 has index 4 and lies at 400, which is within the 800 - 300 = 500
    // that can be scrolled.
    l->scrollToItem(item(6, 100));
    EXPECT_EQ(l->content()->y(), -400);

    // Removing the last remaining item leaves nothing displayed.
    auto one = list<InfiniteDynamicListInverted>(300, 300);
    one->setItems(items({80}));
    ASSERT_EQ(displayed(*one), std::vector<int>{0});
    // Holding the renderer keeps it alive, so its visibility can be checked after the list has
    // given it up.
    const auto only = one->getItemRenderer(0);
    one->removeItem(item(0, 80));
    EXPECT_TRUE(displayed(*one).empty());
    EXPECT_FALSE(only->visible());
    one->update();
    EXPECT_TRUE(displayed(*one).empty());
}

TEST_F(DynamicList, WritingHMovesTheViewToTheEndWithoutAViewportUpdate) {
    auto l = list<InfiniteDynamicListInverted>(300, 300);
    l->setItems(items(std::vector<int>(10, 100)));
    while (l->content()->y() < l->inBoundsY(1e9))
        l->scrollBy(0, 100);
    ASSERT_EQ(displayed(*l), (std::vector<int>{0, 1, 2, 3}));
    // Writing the height places the content at the end, yet the displayed range is kept until
    // update(): indexStart() still reads 0 although the viewport now begins at 99600.
    l->setH(400);
    EXPECT_EQ(l->content()->y(), 400 - kInit);
    EXPECT_EQ(l->viewport().y, kInit - 400);
    EXPECT_EQ(l->viewport().height, 400);
    EXPECT_EQ(l->indexStart(), 0u);
    l->update();
    // Item 6 starts at the viewport's top, 99600. Item 5 ends on that edge and is included as
    // well.
    EXPECT_EQ(displayed(*l), (std::vector<int>{5, 6, 7, 8, 9}));
}

TEST_F(DynamicList, ItemsAreWrittenOnlyThroughTheCopyingOperations) {
    auto l = list<InfiniteDynamicList>(300, 300);
    Value given = items({100, 100});
    l->setItems(given);
    l->addItem(item(2, 100));
    EXPECT_EQ(given.size(), 2u) << "the caller's sequence is not changed";
    EXPECT_EQ(l->items()->size(), 3u);

    // Calling through the base type reaches the overload that takes a shared sequence. The dynamic
    // list refuses it there, and the message names the operations to use.
    InfiniteContainer& base = *l;
    try {
        base.setItems(std::make_shared<const Value>(items({1})));
        FAIL() << "writing items was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "items: use setItems or addItem");
    }
    EXPECT_EQ(l->items()->size(), 3u);
    EXPECT_THROW(l->setItems(Value("text")), std::invalid_argument);
    EXPECT_THROW(InfiniteDynamicList(nullptr), std::invalid_argument);
}

TEST_F(DynamicList, AChatScrolledEndToEndMakesNoMoreRenderersThanItDisplaysAtOnce) {
    std::vector<int> heights;
    // The heights run from 40 to 159 in a scattered but repeatable order, for example 40, 77, 114,
    // 151, 68, so the number of rows in view keeps changing.
    for (int i = 0; i < 200; ++i)
        heights.push_back(40 + (i * 37) % 120);
    auto chat = list<InfiniteDynamicListInverted>(400, 600, 20);
    chat->setItems(items(heights));
    chat->tail(0);

    // Holds, for each kind, the largest number of renderers seen at one moment. It is the
    // yardstick for how many the pools may have made.
    std::map<std::string, int> most;
    const auto count = [&] {
        std::map<std::string, int> now;
        for (int i : displayed(*chat))
            ++now[(*chat->items())[static_cast<std::size_t>(i)]["kind"].get<std::string>()];
        for (const auto& [kind, n] : now)
            most[kind] = std::max(most[kind], n);
    };
    count();
    while (chat->content()->y() < chat->inBoundsY(1e9)) {
        // Both scroll steps, 37 here and 53 on the way back, are below the least row pitch of 40 +
        // 20, so no row is jumped over between two counts.
        chat->scrollBy(0, 37);
        count();
    }
    EXPECT_EQ(chat->indexStart(), 0u);
    EXPECT_EQ(onScreen(*chat, 0), 0);
    while (chat->content()->y() > chat->inBoundsY(-1e9)) {
        chat->scrollBy(0, -53);
        count();
    }
    EXPECT_EQ(chat->indexEnd(), 199u);
    EXPECT_EQ(onScreen(*chat, 199) + heights[199], 600);
    // A jump back to the top hands out no renderers to the items it passes over.
    chat->scrollTo(0, 1e9);
    count();
    EXPECT_EQ(chat->indexStart(), 0u);
    EXPECT_EQ(onScreen(*chat, 0), 0);
    for (const char* kind : {"a", "b", "c"}) {
        EXPECT_GT(made[kind], 0) << kind;
        // Taking a new renderer before returning the ones that left the view would raise `made`
        // above the highest number displayed together.
        EXPECT_LE(made[kind], most[kind]) << kind;
    }
    EXPECT_LT(made["a"] + made["b"] + made["c"], 30);
}

// A chat shorter than its view, its rows arriving in the orders a guild chat sees them: after each
// step and the frame that follows, every row is displayed from the top down in order, and the tail
// animation that follows an arrival moves nothing.
TEST_F(DynamicList, AShortChatKeepsItsRowsAtTheTopWhateverOrderTheyArriveAndGetMeasuredIn) {
    using Chat = InfiniteDynamicListInverted;
    // A step runs long after append has returned, so it captures id and height by value. Each one
    // ends with an animated tail, which must find nothing to move.
    const auto append = [](int id, int height) {
        return [id, height](Chat& chat) {
            chat.addItem(item(id, height));
            chat.tail(0.5);
        };
    };
    struct Case {
        const char* name;
        // A height of 0 stands for a chat that receives rows before its layout has given it a
        // size.
        double openH;
        std::vector<std::function<void(Chat&)>> steps;
    };
    const std::vector<Case> cases = {
        {"appended one by one to an empty chat", 600, {append(0, 40), append(1, 40), append(2, 112), append(3, 112)}},
        {"opened on the earlier rows, then messages",
         600,
         {[](Chat& chat) {
              chat.setItems(items({40, 40}));
              chat.tail(0);
          },
          append(2, 112), append(3, 112)}},
        {"earlier rows arriving before the layout, messages after it",
         0,
         {append(0, 40), append(1, 40),
          [](Chat& chat) {
              // As the chat view lays itself out: a new size, the rows measured again at its width.
              chat.resize(300, 600);
              // The items are copied first because setItems replaces the very sequence that
              // items() points to. Setting them again discards the heights measured so far.
              const Value shown = *chat.items();
              chat.setItems(shown);
              chat.tail();
          },
          append(2, 112), append(3, 112)}},
        {"a row removed from the middle",
         600,
         {[](Chat& chat) {
              chat.setItems(items({40, 40, 112, 112}));
              chat.tail(0);
          },
          [](Chat& chat) { chat.removeItem(item(1, 40)); }}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto chat = list<Chat>(300, c.openH, 20);
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            SCOPED_TRACE("after step " + std::to_string(s + 1));
            c.steps[s](*chat);
            frames(1);
            // A list without height displays no stack to compare, so the checks wait until a later
            // step has resized it.
            if (chat->h() == 0)
                continue;
            const std::size_t n = chat->items()->size();
            std::vector<double> tops, expected;
            double y = 0;
            for (std::size_t i = 0; i < n; ++i) {
                tops.push_back(onScreen(*chat, static_cast<int>(i)));
                expected.push_back(y);
                // The expected tops follow from the items alone: heights 40, 40, 112 and 112 give
                // 0, 60, 120 and 252.
                y += (*chat->items())[i]["h"].get<double>() + 20;
            }
            // A row without a renderer reads -1 here, so this one comparison covers missing rows
            // as well as misplaced ones.
            EXPECT_EQ(tops, expected);
            EXPECT_EQ(chat->indexStart(), 0u);
            // The further frames give the animated tail time to run. Comparing with `tops`
            // afterwards shows a late slide that the first check could not see.
            frames(40);
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_EQ(onScreen(*chat, static_cast<int>(i)), tops[i]) << "row " << i << " slid";
        }
        root().removeChild(chat.get());
    }
}

TEST_F(DynamicList, AChatHeldByAFingerStaysUnderItWhenARowGoesAndSpringsBackOnRelease) {
    auto chat = list<InfiniteDynamicListInverted>(300, 600, 20);
    chat->setItems(items({40, 40, 112, 112}));
    chat->tail(0);
    touch(rt::TouchPhase::began, 150, 300);
    // Five moves of 40 drag the finger 200 down. The rows need just 364 of the 600, so they are
    // already at rest and the pull goes past their limit.
    for (int i = 1; i <= 5; ++i)
        touch(rt::TouchPhase::moved, 150, 300 + 40 * i);
    const double held = chat->content()->y();
    ASSERT_GT(onScreen(*chat, 0), 0) << "pulled below its top";
    chat->removeItem(item(1, 40));
    // The removal shortens the content from 364 to 304 and shifts its resting place, but
    // correcting the position now would tear the rows away from the finger.
    EXPECT_EQ(chat->content()->y(), held);
    // The finger lifts where its last move ended, so the release adds no drag of its own and the
    // rows return from the held position.
    touch(rt::TouchPhase::ended, 150, 500);
    frames(40);
    EXPECT_EQ(onScreen(*chat, 0), 0);
    EXPECT_EQ(onScreen(*chat, 1), 60);
    // Without the removed row the tops are 0, 40 + 20 = 60 and 60 + 112 + 20 = 192.
    EXPECT_EQ(onScreen(*chat, 2), 192);
}
