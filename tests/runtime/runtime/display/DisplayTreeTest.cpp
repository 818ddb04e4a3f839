/*
 * Builds small display trees by hand, without a scene or a renderer, and checks three things about
 * them: bounds and coordinate conversion, which object a point hits, and how child lists and
 * ownership behave. Objects are joined with addChild, changed through their setters and then asked
 * for a rectangle, a hit or an order. Expected numbers come from working the transforms through by
 * hand, so a changed position or scale in a test means recalculating them. Misuse such as a cycle
 * or a bad index is expected to throw std::logic_error.
 */
#include "DisplayTestSupport.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

using rt::DisplayObject;
using rt::DisplayObjectContainer;
using rt::Point;
using rt::Quad;
using rt::Rectangle;

namespace {

constexpr double kPi = std::numbers::pi;

// The tolerance absorbs the rounding that turning by kPi leaves in the corners; exact comparison
// would fail on rotated objects.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

// The position is in the coordinates of the future parent or, for a mask kept off the display
// list, of the masked object.
std::shared_ptr<Quad> quad(double w, double h, double x = 0, double y = 0) {
    auto q = std::make_shared<Quad>(w, h);
    q->setPosition(x, y);
    return q;
}

// Joins the names in list order, index 0 first, so single-letter names turn the whole order into
// one comparable string.
std::string names(const DisplayObjectContainer& c) {
    std::string out;
    for (const auto& child : c.children())
        out += child->name();
    return out;
}

} // namespace

TEST(DisplayBounds, NestedScaleRotationAndPivotsInEverySpace) {
    auto root = std::make_shared<DisplayObjectContainer>();
    auto outer = root->addChild(std::make_shared<DisplayObjectContainer>());
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto inner = outer->addChild(std::make_shared<DisplayObjectContainer>());
    inner->setRotation(kPi / 2);
    inner->setPivotX(10);
    auto q = inner->addChild(quad(20, 10, 5, 0));
    q->setScaleY(3);

    // In inner: (5, 0)-(25, 30). Rotated a quarter turn about inner's pivot (10, 0): x' = -y,
    // y' = x - 10, so (-30, -5)-(0, 15) in outer; doubled and moved in root.
    expectRect(q->getBounds(q.get()), 0, 0, 20, 10);
    expectRect(q->getBounds(inner.get()), 5, 0, 20, 30);
    expectRect(q->getBounds(outer.get()), -30, -5, 30, 20);
    // From outer's space the rectangle is scaled by 2 and moved by (100, 50): x = 100 - 60 = 40, y
    // = 50 - 10 = 40, and 30 by 20 becomes 60 by 40.
    expectRect(q->getBounds(root.get()), 40, 40, 60, 40);
    // A null space lies above the topmost object. Root has no transform of its own, so the result
    // equals the one in root.
    expectRect(q->getBounds(nullptr), 40, 40, 60, 40);
    expectRect(outer->getBounds(root.get()), 40, 40, 60, 40);
    // A sibling's space goes through the common ancestor.
    auto sibling = root->addChild(quad(1, 1, 40, 40));
    sibling->setScale(0.5);
    // The sibling sits at (40, 40) with scale 0.5, so its space starts at the rectangle's corner
    // and doubles its size: 60 / 0.5 = 120 and 40 / 0.5 = 80.
    expectRect(q->getBounds(sibling.get()), 0, 0, 120, 80);
    EXPECT_NEAR(q->localToGlobal({0, 0}).x, 100, 1e-9); // (5, 0) → (0, -5) → (100, 40)
    EXPECT_NEAR(q->localToGlobal({0, 0}).y, 40, 1e-9);
    const Point back = q->globalToLocal({100, 40});
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    auto stray = quad(5, 5);
    // The stray quad shares no ancestor with q, so no path between the two spaces exists.
    EXPECT_THROW(q->getBounds(stray.get()), std::logic_error);
}

TEST(DisplayBounds, EmptyContainersSkewAndAlignPivot) {
    auto c = std::make_shared<DisplayObjectContainer>();
    c->setPosition(30, 40);
    // With no children the bounds shrink to a point, but that point is the container's own
    // position and not (0, 0).
    expectRect(c->getBounds(nullptr), 30, 40, 0, 0);

    auto q = quad(10, 10);
    q->setSkewX(kPi / 4); // the vertical axis leans by 45 degrees: (0, 10) goes to (-7.07, 7.07)
    const double s = 10 * std::sqrt(0.5);
    // The top edge still runs from 0 to 10 while the bottom one runs from -7.07 to 2.93, so the
    // box starts at -s and is 10 + s wide.
    expectRect(q->getBounds(nullptr), -s, 0, 10 + s, s);

    auto p = quad(100, 40, 200, 200);
    p->alignPivot("center", "bottom");
    EXPECT_DOUBLE_EQ(p->pivotX(), 50);
    EXPECT_DOUBLE_EQ(p->pivotY(), 40);
    // Moving the pivot leaves the position at (200, 200), so the quad itself shifts: 200 - 50 =
    // 150 and 200 - 40 = 160.
    expectRect(p->getBounds(nullptr), 150, 160, 100, 40);
    EXPECT_THROW(p->alignPivot("middle"), std::logic_error);
}

TEST(DisplayBounds, WidthAndHeightWritersRescale) {
    auto parent = std::make_shared<DisplayObjectContainer>();
    auto q = parent->addChild(quad(100, 50));
    q->setWidth(250);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2.5);
    EXPECT_DOUBLE_EQ(q->width(), 250);
    q->setScaleY(-1); // a mirrored object stays mirrored
    // 100 over the natural height of 50 gives a factor of 2, and the sign of the old scale is
    // kept.
    q->setHeight(100);
    EXPECT_DOUBLE_EQ(q->scaleY(), -2);
    q->setScaleX(0); // from a zero scale the natural size is the reference
    // The current width is 0 here and cannot be divided by, so the factor is 50 / 100.
    q->setWidth(50);
    EXPECT_DOUBLE_EQ(q->scaleX(), 0.5);
    // A plain container grows with its children.
    parent->setWidth(500);
    // The child is 50 wide by now, so 500 / 50 = 10.
    EXPECT_DOUBLE_EQ(parent->scaleX(), 10);
}

TEST(DisplayBounds, MasksCountUnlessInverted) {
    auto c = std::make_shared<DisplayObjectContainer>();
    c->addChild(quad(200, 200));
    c->setPosition(100, 0);
    c->setMask(quad(50, 50, 10, 20)); // not on the list: in c's coordinates
    // The mask's (10, 20) moves with c to (110, 20), and it lies wholly inside the 200 by 200
    // content.
    expectRect(c->getBounds(nullptr), 110, 20, 50, 50);
    c->setMaskInverted(true);
    expectRect(c->getBounds(nullptr), 100, 0, 200, 200);
    c->setMaskInverted(false);
    // A mask on the display list stays where it is.
    auto root = std::make_shared<DisplayObjectContainer>();
    root->addChild(c);
    auto listed = root->addChild(quad(30, 30, 90, 150));
    c->setMask(listed);
    // In root the mask covers x 90 to 120 and y 150 to 180, the content x 100 to 300 and y 0 to
    // 200. What they share is 20 by 30 at (100, 150).
    expectRect(c->getBounds(nullptr), 100, 150, 20, 30);
    // A mask serves one object: giving it to another takes it from the first.
    auto other = quad(10, 10);
    other->setMask(listed);
    EXPECT_EQ(c->mask(), nullptr);
    EXPECT_TRUE(listed->isMask());
}

TEST(DisplayHitTest, DeepestVisibleTouchableObject) {
    struct Case {
        const char* what;
        std::function<void(DisplayObjectContainer& panel, Quad& low, Quad& high)> setup;
        Point at;
        const char* expected; // name, "" for none
    };
    // In stage coordinates low covers 100 to 150 and high 125 to 175 on both axes, so (130, 130)
    // lies in both and (110, 110) only in low. The 30 by 30 masks end at 130. For the rotated
    // case, (105, 150) is (-20, 25) from high's origin; turned back by 45 degrees it becomes about
    // (3.5, 31.8), inside the quad, though an unrotated high would be missed.
    const std::vector<Case> cases = {
        {"the top child where two overlap", [](auto&, auto&, auto&) {}, {130, 130}, "high"},
        {"under an untouchable child", [](auto&, auto&, auto& h) { h.setTouchable(false); }, {130, 130}, "low"},
        {"under an invisible child", [](auto&, auto&, auto& h) { h.setVisible(false); }, {130, 130}, "low"},
        {"a transparent child is still hit", [](auto&, auto&, auto& h) { h.setAlpha(0); }, {130, 130}, "high"},
        {"an untouchable parent hides its children",
         [](auto& p, auto&, auto&) { p.setTouchable(false); },
         {130, 130},
         "stage"},
        {"a touch group is hit as one", [](auto& p, auto&, auto&) { p.setTouchGroup(true); }, {130, 130}, "panel"},
        {"empty stage area", [](auto&, auto&, auto&) {}, {900, 900}, "stage"},
        {"outside the stage", [](auto&, auto&, auto&) {}, {-5, 10}, ""},
        {"outside a mask", [](auto& p, auto&, auto&) { p.setMask(quad(30, 30)); }, {140, 140}, "stage"},
        {"inside a mask", [](auto& p, auto&, auto&) { p.setMask(quad(30, 30)); }, {110, 110}, "low"},
        {"inside an inverted mask",
         [](auto& p, auto&, auto&) {
             p.setMask(quad(30, 30));
             p.setMaskInverted(true);
         },
         {110, 110},
         "stage"},
        {"outside an inverted mask",
         [](auto& p, auto&, auto&) {
             p.setMask(quad(30, 30));
             p.setMaskInverted(true);
         },
         {140, 140},
         "high"},
        {"a rotated child", [](auto&, auto&, auto& h) { h.setRotation(kPi / 4); }, {105, 150}, "high"},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh tree, so a mask or a hidden child does not carry over into the
        // next one.
        auto stage = std::make_shared<rt::Stage>(1080, 1920);
        stage->setName("stage");
        auto panel = stage->addChild(std::make_shared<DisplayObjectContainer>());
        panel->setName("panel");
        panel->setPosition(100, 100);
        auto low = panel->addChild(quad(50, 50));
        low->setName("low");
        auto high = panel->addChild(quad(50, 50, 25, 25));
        high->setName("high");
        c.setup(*panel, *low, *high);
        DisplayObject* hit = stage->hitTest(c.at);
        // A null hit is turned into the empty string, which is how the table writes a miss.
        EXPECT_EQ(hit ? hit->name() : "", c.expected) << c.what;
    }
}

TEST(DisplayHitTest, OverriddenPerClass) {
    // A small icon with a generous touch area around it.
    class Padded : public Quad {
    public:
        Padded() : Quad(10, 10) {}
        // This replaces the quad's own test without calling it, so visibility and touchability
        // have to be checked here again.
        DisplayObject* hitTest(const Point& p) override {
            if (!visible() || !touchable())
                return nullptr;
            return Rectangle{-20, -20, 50, 50}.contains(p) ? this : nullptr;
        }
    };
    auto stage = std::make_shared<rt::Stage>(1080, 1920);
    auto icon = stage->addChild(std::make_shared<Padded>());
    icon->setPosition(100, 100);
    // The point arrives in the icon's coordinates: (85, 125) is (-15, 25), inside the padded area
    // though outside the 10 by 10 quad. For (75, 125) the x is -25, past the edge at -20, and the
    // stage is hit.
    EXPECT_EQ(stage->hitTest({85, 125}), icon.get());
    EXPECT_EQ(stage->hitTest({75, 125}), stage.get());
}

TEST(DisplayChildren, OrderOperations) {
    auto c = std::make_shared<DisplayObjectContainer>();
    std::vector<std::shared_ptr<Quad>> q;
    for (const char* n : {"a", "b", "c", "d"}) {
        q.push_back(quad(1, 1));
        q.back()->setName(n);
    }
    for (auto& child : q)
        c->addChild(child);
    c->addChildAt(q[3], 0); // re-adding moves
    EXPECT_EQ(names(*c), "dabc");
    // The index counts in the list without the moved child: "abc" has its end at 3.
    c->setChildIndex(q[3].get(), 3);
    EXPECT_EQ(names(*c), "abcd");
    c->swapChildren(q[0].get(), q[2].get());
    EXPECT_EQ(names(*c), "cbad");
    c->swapChildrenAt(0, 3);
    EXPECT_EQ(names(*c), "dbac");
    c->sortChildren([](const DisplayObject& l, const DisplayObject& r) { return l.name() < r.name(); });
    EXPECT_EQ(names(*c), "abcd");
    // Negative indices count from the end, so -1 is the last child.
    EXPECT_EQ(c->getChildAt(-1), q[3]);
    EXPECT_EQ(c->getChildByName("c"), q[2]);
    EXPECT_EQ(c->getChildIndex(q[1].get()), 1);
    EXPECT_EQ(c->removeChildAt(1), q[1]);
    EXPECT_EQ(q[1]->parent(), nullptr);
    EXPECT_EQ(c->removeChild(q[1].get()), nullptr); // no longer a child
    EXPECT_EQ(names(*c), "acd");

    // Taken from a former parent.
    auto other = std::make_shared<DisplayObjectContainer>();
    other->addChild(q[0]);
    EXPECT_EQ(names(*c), "cd");
    EXPECT_EQ(q[0]->parent(), other.get());

    // The range 0 to -1 spans the whole list, and the flag disposes what is removed. Child a has
    // moved to the other container and is left alone.
    c->removeChildren(0, -1, true);
    EXPECT_EQ(c->numChildren(), 0);
    EXPECT_TRUE(q[2]->isDisposed());
    EXPECT_TRUE(q[3]->isDisposed());
    EXPECT_FALSE(q[0]->isDisposed());
}

TEST(DisplayChildren, ProgrammingErrorsThrow) {
    auto a = std::make_shared<DisplayObjectContainer>();
    auto b = a->addChild(std::make_shared<DisplayObjectContainer>());
    // b is already inside a, so this would close a cycle in the tree.
    EXPECT_THROW(b->addChild(a), std::logic_error);
    EXPECT_THROW(a->addChild(a), std::logic_error);
    EXPECT_THROW(a->addChildAt(quad(1, 1), 5), std::logic_error);
    EXPECT_THROW(a->removeChildAt(1), std::logic_error);
    // With one child, -1 is still valid and -2 falls before the front.
    EXPECT_THROW(a->getChildAt(-2), std::logic_error);
    EXPECT_THROW(a->setChildIndex(quad(1, 1).get(), 0), std::logic_error);
    EXPECT_THROW(a->addChild(std::shared_ptr<Quad>()), std::logic_error);
    // The refused calls left the list as it was.
    EXPECT_EQ(a->numChildren(), 1);
}

TEST(DisplayChildren, DisposeDisposesChildrenAndOwnedMask) {
    auto c = std::make_shared<DisplayObjectContainer>();
    auto inner = c->addChild(std::make_shared<DisplayObjectContainer>());
    auto leaf = inner->addChild(quad(1, 1));
    auto mask = quad(5, 5);
    // The mask is on no display list, so disposing c is what has to reach it.
    c->setMask(mask);
    int calls = 0;
    leaf->addEventListener("custom", [&](rt::Event&) { ++calls; });
    c->dispose();
    EXPECT_TRUE(inner->isDisposed());
    EXPECT_TRUE(leaf->isDisposed());
    EXPECT_TRUE(mask->isDisposed());
    leaf->dispatchEventWith("custom");
    EXPECT_EQ(calls, 0); // listeners are dropped
}
