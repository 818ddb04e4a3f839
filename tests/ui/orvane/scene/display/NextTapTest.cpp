/*
 * Checks a one-shot wait whose promise resolves to true at the next tap outside a set of excluded
 * objects. The exclusions come as a fixed list, as a class or from a function, and the tests tap
 * at chosen stage points and then look at the promise. Ignored taps leave the wait pending, and
 * the tap that resolves it also ends its subscription on the stage.
 */
#include "orvane/scene/display/NextTap.h"
#include "orvane/scene/display/TouchListener.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <vector>

using orvane::NextTap;
using rt::TouchPhase;

namespace {

class Panel : public rt::DisplayObjectContainer {};

class NextTapTest : public ui_test::DisplayTest {
protected:
    // A panel at (100, 100) with a button inside, an input beside it, and room elsewhere.
    std::shared_ptr<Panel> panel = root().addChild(std::make_shared<Panel>());
    std::shared_ptr<rt::Quad> button = panel->addChild(std::make_shared<rt::Quad>(200, 100));
    std::shared_ptr<rt::Quad> input = quad(100, 400, 300, 80);

    NextTapTest() {
        panel->setPosition(100, 100);
        // Index 0 puts the background beneath the button, so a tap at (150, 150) still hits the
        // button.
        panel->addChildAt(std::make_shared<rt::Quad>(400, 250), 0); // the panel's background
    }

    void tap(double x, double y) {
        touch(TouchPhase::began, x, y);
        touch(TouchPhase::ended, x, y);
    }
    void drag(double x, double y, double dx) {
        touch(TouchPhase::began, x, y);
        touch(TouchPhase::moved, x + dx, y);
        touch(TouchPhase::ended, x + dx, y);
    }
    bool resolved(const NextTap& t) {
        // The loop is flushed before the promise is read, so that work queued by the tap has run.
        loop.flush();
        return t.promise().resolved();
    }
};

} // namespace

TEST_F(NextTapTest, TapsOnOrInsideExcludedObjectsAreIgnored) {
    NextTap t({NextTap::Exclusion::object(panel), NextTap::Exclusion::object(input)});
    tap(150, 150); // the button inside the panel
    // In the panel's coordinates this is (350, 200): outside the 200 by 100 button but on the 400
    // by 250 background.
    tap(450, 300); // the panel's own background
    tap(200, 420); // the input
    // Starts on free ground, but a touch that travels 40 px is a drag and does not count as a tap.
    drag(800, 1000, 40);
    EXPECT_FALSE(resolved(t));
    tap(800, 1000);
    ASSERT_TRUE(resolved(t));
    bool value = false;
    t.promise().then([&](bool v) { value = v; });
    loop.flush();
    EXPECT_TRUE(value);
    EXPECT_FALSE(stage.hasEventListener(rt::Event::TOUCH));
}

TEST_F(NextTapTest, AClassExcludesItsInstancesAndWhatIsInsideThem) {
    NextTap t({NextTap::Exclusion::classOf<Panel>()});
    tap(150, 150);
    EXPECT_FALSE(resolved(t));
    tap(200, 420);
    EXPECT_TRUE(resolved(t));
}

TEST_F(NextTapTest, AFunctionIsAskedAtEachTap) {
    std::vector<NextTap::Exclusion> now{NextTap::Exclusion::object(input)};
    int asked = 0;
    NextTap t([&] {
        ++asked;
        return now;
    });
    tap(200, 420);
    EXPECT_FALSE(resolved(t));
    now.clear();
    tap(200, 420);
    EXPECT_TRUE(resolved(t));
    // One call for each tap and none at construction, which is why clearing the list between the
    // taps takes effect.
    EXPECT_EQ(asked, 2);
}

TEST_F(NextTapTest, ADisposedWaitStaysPendingAndListensNoMore) {
    NextTap t;
    t.dispose();
    EXPECT_FALSE(stage.hasEventListener(rt::Event::TOUCH));
    tap(800, 1000);
    EXPECT_FALSE(resolved(t));
    EXPECT_FALSE(t.promise().completed());
}

TEST_F(NextTapTest, AWaitStartedByAClickIgnoresTheEndOfThatSameTouch) {
    std::unique_ptr<NextTap> t;
    orvane::TouchListener onButton(button);
    onButton.click = [&] {
        // The button is tapped twice. Without this guard the second click would replace the wait
        // with a new, pending one.
        if (!t)
            t = std::make_unique<NextTap>();
    };
    tap(150, 150);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(resolved(*t));
    tap(150, 150);
    EXPECT_TRUE(resolved(*t));
}
