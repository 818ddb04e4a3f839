#include "orvane/scene/containers/Scroller.h"
#include "runtime/display/NativeMouseEvent.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/Tween.h"
#include "ui/UiTestSupport.h"

#include <cmath>
#include <memory>

using orvane::Scroller;
using rt::TouchPhase;

namespace {

class TestScroller : public Scroller {
public:
    using Scroller::inputScrollBy;
};

// A scroller of 400 × 600 at the stage's origin over a content of 400 × 2000.
class ScrollerTest : public ui_test::DisplayTest {
protected:
    std::shared_ptr<TestScroller> scroller = root().addChild(std::make_shared<TestScroller>());
    std::shared_ptr<rt::Quad> page = scroller->addChild(std::make_shared<rt::Quad>(400, 2000));

    ScrollerTest() { scroller->resize(400, 600); }

    double cy() const { return scroller->content()->y(); }
    double cx() const { return scroller->content()->x(); }

    // A touch from (x, y) moved by (dx, dy) per frame for n frames, then held and released.
    void drag(double x, double y, double dx, double dy, int n) {
        touch(TouchPhase::began, x, y);
        for (int i = 1; i <= n; ++i)
            touch(TouchPhase::moved, x + dx * i, y + dy * i);
        touch(TouchPhase::ended, x + dx * n, y + dy * n);
    }
    // The frame interval of the loop, in seconds.
    double frameSeconds() {
        const double before = loop.now();
        frames();
        return (loop.now() - before) / 1000;
    }
    // Added but not yet stepped counts as busy.
    static bool busy(const std::shared_ptr<rt::Tween>& t) { return t && !t->isComplete() && !t->isKilled(); }
    void runOut() {
        for (int i = 0; i < 600 && busy(scroller->tween()); ++i)
            frames();
    }
};

} // namespace

TEST_F(ScrollerTest, BoundsForSmallAndLargeContents) {
    EXPECT_EQ(scroller->inBoundsY(-5000), -1400);
    EXPECT_EQ(scroller->inBoundsY(50), 0);
    EXPECT_TRUE(scroller->verticalBarLaidOut());
    EXPECT_FALSE(scroller->horizontalBarLaidOut());

    scroller->paddingT = 10;
    scroller->paddingB = 20;
    EXPECT_EQ(scroller->inBoundsY(-5000), -1420);
    EXPECT_EQ(scroller->inBoundsY(50), 10);

    // A content smaller than the viewport rests at the leading padding; a drag moves nothing.
    page->readjustSize(300, 300);
    scroller->setPadding(0);
    scroller->update();
    EXPECT_FALSE(scroller->verticalBarLaidOut());
    EXPECT_EQ(scroller->inBoundsY(-100), 0);
    drag(200, 300, 0, -40, 3);
    runOut();
    EXPECT_EQ(cy(), 0);

    scroller->elastic = 0;
    scroller->setPadding(5);
    scroller->inputScrollBy(-50, -50);
    EXPECT_EQ(cx(), 5);
    EXPECT_EQ(cy(), 5);
}

TEST_F(ScrollerTest, ElasticResistanceFallsWithTheOvershoot) {
    struct Case {
        double overshoot;
        double factor;
    };
    // Overshoots of a quarter, half and one viewport height (600).
    for (const Case c : {Case{150, 0.361}, Case{300, 0.196}, Case{600, 0.100}}) {
        scroller->scrollTo(0, 0);
        scroller->inputScrollBy(0, c.overshoot);
        EXPECT_NEAR(cy(), c.overshoot * c.factor, 1) << c.overshoot;
    }
    // Inside the bounds the content follows the finger exactly; elastic 2 resists less.
    scroller->scrollTo(0, -500);
    scroller->inputScrollBy(0, 120);
    EXPECT_EQ(cy(), -380);
    scroller->elastic = 2;
    scroller->scrollTo(0, 0);
    scroller->inputScrollBy(0, 300);
    EXPECT_NEAR(cy(), 300 * 0.361, 1);
}

TEST_F(ScrollerTest, DragTrailsTheFingerByTheThresholdAndAThrowTravelsAndEndsOnTime) {
    const double dt = frameSeconds();
    // 20 px per frame: the first move stays under the threshold and is never applied.
    drag(200, 500, 0, -20, 8);
    EXPECT_EQ(cy(), -140);
    const auto throwTween = scroller->tween();
    ASSERT_TRUE(throwTween);
    const double v = 20 / dt;
    const double travel = v * v / 100 / std::sqrt(v); // inertia 1
    const double duration = v / 100 / std::pow(v, 0.25);
    EXPECT_NEAR(throwTween->time(), duration, 1e-3); // frame intervals vary by microseconds

    const double start = loop.now();
    while (busy(throwTween) && loop.now() - start < duration * 1000 - 2 * dt * 1000)
        frames();
    EXPECT_TRUE(busy(throwTween)); // not over before its time
    runOut();
    EXPECT_TRUE(throwTween->isComplete());
    EXPECT_LE(loop.now() - start, duration * 1000 + 2 * dt * 1000);
    EXPECT_NEAR(cy(), -140 - travel, 1);
}

TEST_F(ScrollerTest, AThrowBeyondTheBoundEndsExactlyOnItSooner) {
    const double dt = frameSeconds();
    scroller->scrollTo(0, -1200);
    drag(200, 500, 0, -20, 6); // 100 px applied: at -1300
    ASSERT_EQ(cy(), -1300);
    const double v = 20 / dt;
    const double target = -1300 - v * v / 100 / std::sqrt(v);
    ASSERT_LT(target, -1400);
    const double share = (-1400 - target) / (-1300 - target);
    ASSERT_TRUE(scroller->tween());
    EXPECT_NEAR(scroller->tween()->time(), v / 100 / std::pow(v, 0.25) * (1 - share), 1e-3);
    double lowest = 0;
    while (busy(scroller->tween())) {
        frames();
        lowest = std::min(lowest, cy());
    }
    EXPECT_EQ(cy(), -1400);
    EXPECT_EQ(lowest, -1400); // no overshoot
}

TEST_F(ScrollerTest, ReleaseBeyondTheBoundsSpringsBack) {
    drag(200, 100, 0, 20, 6); // pulled down past the top
    ASSERT_TRUE(scroller->tween());
    EXPECT_NEAR(scroller->tween()->time(), 0.4, 1e-12);
    runOut();
    EXPECT_EQ(cy(), 0);

    // A shrunk content stays where it was until the next release springs it back.
    scroller->scrollTo(0, -1300);
    page->readjustSize(400, 700);
    scroller->update();
    EXPECT_EQ(cy(), -1300);
    touch(TouchPhase::began, 200, 300);
    touch(TouchPhase::ended, 200, 300);
    runOut();
    EXPECT_EQ(cy(), -100);
}

TEST_F(ScrollerTest, TapsStopAnimationsAndNeverMoveTheContent) {
    scroller->scrollTo(0, -500, 1);
    frames(20);
    touch(TouchPhase::began, 200, 300);
    const double at = cy();
    ASSERT_LT(at, 0);
    ASSERT_GT(at, -500);
    touch(TouchPhase::ended, 200, 300);
    frames(30);
    EXPECT_EQ(cy(), at);
    EXPECT_FALSE(scroller->tween()->isRunning());
}

TEST_F(ScrollerTest, WheelStepsTenPixelsPerUnitVerticallyOnly) {
    native(rt::NativeMouseEvent::MOUSE_WHEEL, 200, 300, -3);
    EXPECT_EQ(cy(), -30);
    native(rt::NativeMouseEvent::MOUSE_WHEEL, 200, 300, 10);
    EXPECT_EQ(cy(), 0); // clamped at the start
    scroller->scrollingY = false;
    native(rt::NativeMouseEvent::MOUSE_WHEEL, 200, 300, -3);
    EXPECT_EQ(cy(), 0);
}

TEST_F(ScrollerTest, BarZonesDragTheContentByItsBarEvenWhenTransparent) {
    scroller->inertia = 0; // the bar jumps would otherwise end in throws
    ASSERT_EQ(scroller->verticalBar()->alpha(), 0);
    // Bar length 600 × 600 / 2000 = 180: a finger at y 300 puts the bar's centre there.
    touch(TouchPhase::began, 396, 100);
    touch(TouchPhase::moved, 396, 300);
    EXPECT_EQ(cy(), -700);
    touch(TouchPhase::ended, 396, 300);

    // The horizontal bar: content 1600 wide, bar 100 long.
    page->readjustSize(1600, 2000);
    scroller->update();
    ASSERT_TRUE(scroller->horizontalBarLaidOut());
    EXPECT_EQ(scroller->horizontalBar()->width(), 100);
    EXPECT_EQ(scroller->horizontalBar()->y(), 600);
    touch(TouchPhase::began, 10, 595);
    touch(TouchPhase::moved, 250, 595);
    EXPECT_EQ(cx(), -800);
    EXPECT_EQ(cy(), -700);
    touch(TouchPhase::ended, 250, 595);
    // Input fades the bars in.
    frames(15);
    EXPECT_NEAR(scroller->verticalBar()->alpha(), 0.7, 1e-9);
}

TEST_F(ScrollerTest, ScrollToDropsFractionsThenClampsAndChildTargetsMustBeInside) {
    page->readjustSize(1600, 2000);
    scroller->setPadding(20);
    scroller->update();
    scroller->scrollTo(10.9, -10.9);
    EXPECT_EQ(cx(), 10);
    EXPECT_EQ(cy(), -10);
    scroller->scrollTo(99, 99);
    EXPECT_EQ(cx(), 20);

    auto inner = scroller->addChild(std::make_shared<rt::Quad>(100, 100));
    inner->setPosition(300.4, 900.6);
    scroller->scrollToChild(*inner);
    EXPECT_EQ(cx(), -300);
    EXPECT_EQ(cy(), -901);
    scroller->centerToChild(*inner); // (350, 951) to the centre (200, 300)
    EXPECT_EQ(cx(), -150);
    EXPECT_EQ(cy(), -651);

    const auto outside = quad(0, 0, 10, 10);
    EXPECT_EQ(scroller->scrollToChild(*outside), nullptr);
    EXPECT_EQ(cx(), -150);
}

TEST_F(ScrollerTest, VisibleFilterShowsExactlyTheChildrenMeetingTheViewport) {
    std::vector<std::shared_ptr<rt::Quad>> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(scroller->addChild(std::make_shared<rt::Quad>(400, 200)));
        rows.back()->setY(200.0 * i);
    }
    scroller->setVisibleFilter(true);
    scroller->scrollTo(0, -300); // viewport 300 to 900
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(rows[i]->visible(), i >= 1 && i <= 4) << i;
    scroller->scrollTo(0, -400); // 400 to 1000: row 1 ends at 400 and only touches
    EXPECT_FALSE(rows[1]->visible());
    EXPECT_TRUE(rows[4]->visible());
    scroller->setVisibleFilter(false);
    for (const auto& r : rows)
        EXPECT_TRUE(r->visible());
}

TEST_F(ScrollerTest, ThrowTravelAndTimeFollowTheInertia) {
    const double dt = frameSeconds();
    struct Case {
        double inertia;
        double step; // pixels per frame
    };
    for (const Case c : {Case{1, 10}, Case{2, 10}, Case{1, 30}, Case{0, 30}}) {
        scroller->inertia = c.inertia;
        scroller->scrollTo(0, -100);
        const auto before = scroller->tween();
        // Long enough past the threshold for the last four samples to hold the full speed.
        drag(200, 500, 0, -c.step, 8);
        const double released = cy();
        ASSERT_LT(released, -100 - 3 * c.step) << c.inertia << " " << c.step;
        if (c.inertia == 0) {
            EXPECT_EQ(scroller->tween(), before); // no throw
            continue;
        }
        const double v = c.step / dt;
        ASSERT_NE(scroller->tween(), before);
        // Duration inertia × v^(3/4) / 100, travel inertia × v^(3/2) / 100.
        EXPECT_NEAR(scroller->tween()->time(), c.inertia * std::pow(v, 0.75) / 100, 1e-3) << c.inertia << " " << c.step;
        runOut();
        EXPECT_NEAR(cy(), scroller->inBoundsY(released - c.inertia * std::pow(v, 1.5) / 100), 1)
            << c.inertia << " " << c.step;
    }
}
