// The chapter graph: boxes in rows by distance, arrows between them, clicks that choose a
// paragraph or offer a link for deletion, and ctrl drags that link two paragraphs.
#include "editor/support/StoryViewsTest.h"
#include "editorstory/ChapterEditor.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorStory.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/view/editor/story/VEditorChapter.h"
#include "match3/view/editor/story/VEditorParagraphEdge.h"
#include "match3/view/editor/story/VEditorParagraphNode.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/scene/text/Text.h"
#include "utils/model/props/Prop.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using match3::VEditorChapter;
using match3::VEditorParagraphEdge;
using match3::VEditorParagraphNode;
using orvane::Value;
using Strings = std::vector<std::string>;

constexpr std::uint32_t WHITE = VEditorParagraphNode::WHITE;
constexpr std::uint32_t GREEN = VEditorParagraphNode::GREEN;
constexpr std::uint32_t RED = VEditorParagraphNode::RED;

// Each test works on one chapter and the view built on it. The helpers read the view's vnodes and
// vedges and the chapter's paragraphs directly, so a test can compare what is drawn with what the
// model holds.
class ChapterGraph : public editor_testing::StoryViewsTest {
protected:
    // ASSERT_NO_FATAL_FAILURE leaves SetUp when the start fails, so open() does not run without an
    // app. The default graph is a diamond: 1 leads to 2 and 3, and both lead to 4. An entry holds
    // id, name, task count and the ids that follow.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startStoryViews());
        open(R"([["1", "Start", 0, ["2", "3"]], ["2", "Bakery", 2, ["4"]], ["3", "Mill", 1, ["4"]],
                 ["4", "End", 0, []]])");
    }
    // The view is null when SetUp stopped early. Otherwise it is cleaned up and disposed here,
    // while the base fixture still exists, because a derived destructor runs before the base one.
    ~ChapterGraph() override {
        if (view) {
            view->cleanup();
            view->dispose();
        }
    }

    // May be called again inside a test: the view made by SetUp is then cleaned up and disposed
    // before its pointer is replaced. Later lookups through box() and edge() therefore see the new
    // graph.
    void open(const std::string& paragraphs) {
        if (view) {
            view->cleanup();
            view->dispose();
        }
        chapter = addChapter("g", graph(Value::parse(paragraphs)));
        view = std::make_shared<VEditorChapter>(app.get());
        view->setup(storySheets().createEditorChapter(chapter));
        view->resize(1800, 1500);
        view->draw();
        flushAll();
    }
    // Runs five rounds instead of one, which leaves room for work that one round queues for the
    // next.
    void flushAll() {
        for (int i = 0; i < 5; ++i)
            loop.flush();
    }
    // at() throws on an unknown id, so a mistyped id fails the test instead of quietly adding an
    // empty entry.
    VEditorParagraphNode& box(const std::string& id) { return *view->vnodes.at(id); }
    // A content point inside the box.
    rt::Point in(const std::string& id) { return {box(id).x() + 200, box(id).y() + 50}; }
    // Gives null when the two paragraphs have no arrow. The deletion test relies on that to show
    // that an arrow is gone.
    std::shared_ptr<VEditorParagraphEdge> edge(const std::string& from, const std::string& to) {
        for (const auto& e : view->vedges)
            if (e->from->id == from && e->to->id == to)
                return e;
        return nullptr;
    }
    // Read from the model, not from the arrows. The order counts too: paragraphs as the chapter
    // lists them, then each one's next list, so a comparison also notices a reordered chapter.
    Strings links() const {
        Strings out;
        for (const auto& p : chapter->paragraphs)
            for (const auto& next : p->next)
                out.push_back(p->id + ">" + next->id);
        return out;
    }
    // Any colour that is neither white nor green is written as r. The expected lists also rely on
    // vnodes being walked in id order, as in 1w, 2g, 3w, 4w.
    Strings colours() {
        Strings out;
        for (const auto& [id, node] : view->vnodes)
            out.push_back(id + (node->color() == WHITE ? "w" : node->color() == GREEN ? "g" : "r"));
        return out;
    }
    // Key 17 is ctrl. It goes down before the drag starts, since the start already decides between
    // linking and scrolling, and it comes up after the drop. The handlers are called directly with
    // content points.
    void dragWithCtrl(const std::string& from, const rt::Point& to) {
        hold(17);
        view->onDragStart(in(from));
        view->onDragMove(to);
        view->onDragStop(to);
        letGo(17);
        flushAll();
    }
    // An arrow is a flat box placed at its start point, as wide as the line is long and turned
    // towards the end. From (56, 50) to (566, 160) the steps are 510 and 110, giving a width of
    // about 521.7 and a turn of about 0.212 radians.
    void expectArrow(const VEditorParagraphEdge& e, double x0, double y0, double x1, double y1) {
        EXPECT_DOUBLE_EQ(e.x(), x0);
        EXPECT_DOUBLE_EQ(e.y(), y0);
        EXPECT_NEAR(e.rect().width, std::hypot(x1 - x0, y1 - y0), 1e-9);
        EXPECT_NEAR(e.rotation(), std::atan2(y1 - y0, x1 - x0), 1e-9);
    }

    std::shared_ptr<match3::StoryChapter> chapter;
    std::shared_ptr<VEditorChapter> view;
};

TEST_F(ChapterGraph, BoxesStandInRowsByDistanceWithOneArrowPerLinkUnderThem) {
    // Rows are 160 apart and columns 510 apart. Paragraphs 2 and 3 are both one link from the
    // start, so they share the row at 160, and 4 follows at 320.
    EXPECT_DOUBLE_EQ(box("1").y(), 0);
    EXPECT_DOUBLE_EQ(box("1").x(), 0);
    EXPECT_DOUBLE_EQ(box("2").y(), 160);
    EXPECT_DOUBLE_EQ(box("3").y(), 160);
    EXPECT_DOUBLE_EQ(box("2").x(), 0);
    EXPECT_DOUBLE_EQ(box("3").x(), 510);
    EXPECT_DOUBLE_EQ(box("4").y(), 320);
    ASSERT_EQ(view->vedges.size(), 4u);
    // An arrow leaves its source 56 right of and 50 below the box's corner, and meets its target
    // 56 right of the corner on the top edge. For 3 to 4 that is 510 + 56 = 566 and 160 + 50 =
    // 210, down to 56 and 320.
    expectArrow(*edge("1", "2"), 56, 50, 56, 160);
    expectArrow(*edge("1", "3"), 56, 50, 566, 160);
    expectArrow(*edge("2", "4"), 56, 210, 56, 320);
    expectArrow(*edge("3", "4"), 566, 210, 56, 320);
    EXPECT_NEAR(edge("1", "2")->rotation(), std::numbers::pi / 2, 1e-9);
    // Under every box, at rest.
    const auto& content = *view->vgraph->content();
    for (const auto& e : view->vedges) {
        EXPECT_DOUBLE_EQ(e->alpha(), VEditorParagraphEdge::REST_ALPHA);
        EXPECT_EQ(e->color(), WHITE);
        // Children with a lower index are painted first, so a lower index puts the arrow beneath
        // the box. The check pairs each arrow with each box, not just with the two it joins.
        for (const auto& [id, node] : view->vnodes)
            EXPECT_LT(content.getChildIndex(e.get()), content.getChildIndex(node.get()));
    }
}

TEST_F(ChapterGraph, ALinkThatSkipsARowIsShiftedRightAtBothEnds) {
    open(R"([["1", "Start", 0, ["2", "3", "4"]], ["2", "Bakery", 2, ["4"]], ["3", "Mill", 1, ["4"]],
             ["4", "End", 0, []]])");
    ASSERT_EQ(view->vedges.size(), 5u);
    // Box 4 stays in the third row although 1 now links to it directly, so the longer way through
    // 2 or 3 sets the row. Both ends move 30 right, from 56 to 86; at 56 the line would run down
    // the same x as the arrows through box 2.
    expectArrow(*edge("1", "4"), 86, 50, 86, 320);
    expectArrow(*edge("1", "2"), 56, 50, 56, 160);
}

TEST_F(ChapterGraph, ABoxReadsIdNameAndTasks) {
    open(R"([["1", "Start", 0, ["3"]], ["3", "Bakery", 2, []]])");
    EXPECT_EQ(box("3").label->text(), "#3 Bakery (2)");
    // A paragraph without an id gets a question mark, and its empty name leaves two spaces before
    // the count. labelOf() is static, so this case needs neither a chapter nor a view.
    match3::StoryParagraph unnamed;
    EXPECT_EQ(VEditorParagraphNode::labelOf(unnamed), "#?  (0)");
}

TEST_F(ChapterGraph, AClickTurnsTheBoxGreenAndThePreviousWhiteAndARedrawWhitensAll) {
    // With a null target the box is found from the point alone. Clicks on arrows pass the arrow as
    // the second argument.
    view->onClick(in("2"), nullptr);
    EXPECT_EQ(colours(), (Strings{"1w", "2g", "3w", "4w"}));
    EXPECT_EQ(storySheets().selectedParagraph, chapter->getParagraph("2"));
    ASSERT_TRUE(view->vpropertiesParagraph);
    view->onClick(in("3"), nullptr);
    EXPECT_EQ(colours(), (Strings{"1w", "2w", "3g", "4w"}));
    // Empty space whitens the last box and keeps its sheet.
    view->onClick({1500, 40}, nullptr);
    // The point (1500, 40) lies in the first row, whose one box stands at x 0, so the click meets
    // nothing.
    EXPECT_EQ(colours(), (Strings{"1w", "2w", "3w", "4w"}));
    EXPECT_TRUE(view->vpropertiesParagraph);
    view->onClick(in("4"), nullptr);
    // Box 4 is green at this moment. Drawing again brings back white, so the mark does not outlast
    // a redraw.
    view->draw();
    EXPECT_EQ(colours(), (Strings{"1w", "2w", "3w", "4w"}));
}

TEST_F(ChapterGraph, ACtrlDragLinksTwoBoxesButNeverACycleNorIntoEmptySpace) {
    // Counts the editor's change signals, so that a refused link can still be seen to cause a
    // redraw.
    int draws = 0;
    view->editor->signalParagraphsChanged.add([&draws] { ++draws; });
    dragWithCtrl("2", in("3"));
    // The new link goes to the end of paragraph 2's next list, so 2>3 comes after 2>4 in the
    // expected order.
    EXPECT_EQ(links(), (Strings{"1>2", "1>3", "2>4", "2>3", "3>4"}));
    EXPECT_EQ(colours(), (Strings{"1w", "2w", "3w", "4w"}));

    const int before = draws;
    // The chain 1>2>4 already exists, so 4>1 would close a loop. The links stay as they were, yet
    // the change signal still fires.
    dragWithCtrl("4", in("1"));
    EXPECT_EQ(links(), (Strings{"1>2", "1>3", "2>4", "2>3", "3>4"}));
    EXPECT_GT(draws, before) << "redrawn all the same";
    EXPECT_EQ(colours(), (Strings{"1w", "2w", "3w", "4w"}));

    dragWithCtrl("1", {1500, 1000});
    EXPECT_EQ(links(), (Strings{"1>2", "1>3", "2>4", "2>3", "3>4"}));
    EXPECT_EQ(colours(), (Strings{"1w", "2w", "3w", "4w"}));
    // A drop on nothing must also end the linking state: the dragged line is hidden and both
    // scroll directions work again.
    EXPECT_FALSE(view->vdrag->visible());
    EXPECT_TRUE(view->vgraph->scrollingX && view->vgraph->scrollingY);
}

TEST_F(ChapterGraph, WhileLinkingSourceAndTargetAreRedAndTheGraphHoldsStill) {
    hold(17);
    view->onDragStart(in("1"));
    // Scrolling is off in both directions as soon as the drag starts, before any move. Otherwise
    // the graph would slide along while the line is being pulled.
    EXPECT_FALSE(view->vgraph->scrollingX || view->vgraph->scrollingY);
    EXPECT_TRUE(view->vdrag->visible());
    view->onDragMove(in("3"));
    EXPECT_EQ(colours(), (Strings{"1r", "2w", "3r", "4w"}));
    // Back over the source, box 3 loses its red while box 1 keeps it: the source stays marked for
    // the whole drag, a target just while the pointer is on it.
    view->onDragMove(in("1"));
    EXPECT_EQ(colours(), (Strings{"1r", "2w", "3w", "4w"}));
    view->onDragStop(in("1"));
    letGo(17);
    // Checked without flushAll(), so the boxes must be white again by the time onDragStop()
    // returns.
    EXPECT_EQ(colours(), (Strings{"1w", "2w", "3w", "4w"}));
}

TEST_F(ChapterGraph, ADragWithoutCtrlScrollsAndReddensNoBox) {
    // The same three handlers run as in a linking drag, but ctrl is up. Scrolling stays enabled
    // and the drop on box 3 leaves the links alone.
    view->onDragStart(in("1"));
    view->onDragMove(in("3"));
    EXPECT_EQ(colours(), (Strings{"1w", "2w", "3w", "4w"}));
    EXPECT_TRUE(view->vgraph->scrollingX && view->vgraph->scrollingY);
    view->onDragStop(in("3"));
    EXPECT_EQ(links(), (Strings{"1>2", "1>3", "2>4", "3>4"}));
}

TEST_F(ChapterGraph, ClickingAnArrowAsksBeforeRemovingTheLink) {
    auto offered = edge("1", "3");
    // answers holds the replies the test UI gives to confirm questions. The reply takes effect in
    // the later flush, which leaves time to look at the arrow while the question is open.
    ui->answers = {false};
    // The point is the middle of the arrow from 1 to 3: (56 + 566) / 2 = 311 and (50 + 160) / 2 =
    // 105.
    view->onClick({311, 105}, offered.get());
    // Red at alpha 1 while the question is open.
    EXPECT_EQ(offered->color(), RED);
    EXPECT_DOUBLE_EQ(offered->alpha(), 1);
    EXPECT_EQ(uiCalls("confirm: Delete?").size(), 1u);
    flushAll();
    EXPECT_EQ(offered->color(), WHITE);
    EXPECT_DOUBLE_EQ(offered->alpha(), VEditorParagraphEdge::REST_ALPHA);
    EXPECT_EQ(links(), (Strings{"1>2", "1>3", "2>4", "3>4"}));

    ui->answers = {true};
    view->onClick({311, 105}, offered.get());
    flushAll();
    // 3 is a head now, in the first row.
    EXPECT_EQ(links(), (Strings{"1>2", "3>4", "2>4"}));
    EXPECT_DOUBLE_EQ(box("3").y(), 0);
    EXPECT_EQ(view->vedges.size(), 3u);
    EXPECT_FALSE(edge("1", "3"));
}

TEST_F(ChapterGraph, ANameChangedInTheParagraphSheetShowsInItsBoxAtOnce) {
    view->onClick(in("2"), nullptr);
    ASSERT_TRUE(view->vpropertiesParagraph);
    auto& sheet = *view->vpropertiesParagraph->properties;
    auto name = sheet.getProp("name");
    ASSERT_TRUE(name);
    // setData() changes the value and the dispatch of signalInput reports it as typed input. No
    // flush follows, so the box must take the new name inside that dispatch. The task count in the
    // label stays 2.
    name->setData("Baker's shop");
    name->signalInput.dispatch();
    EXPECT_EQ(box("2").label->text(), "#2 Baker's shop (2)");
}

} // namespace
