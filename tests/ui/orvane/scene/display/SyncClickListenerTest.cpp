/*
 * Tests a listener that takes press and click events from the native stage and calls the handlers
 * of registered objects under the click. It remembers the press point to tell a click from a drag,
 * and goes through its listings in the order of registration. The tests send native events at
 * window coordinates and compare the recorded handler names.
 */
#include "orvane/scene/display/SyncClickListener.h"
#include "orvane/log/Log.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <string>
#include <vector>

using orvane::SyncClickListener;
using rt::NativeMouseEvent;

namespace {

class SyncClickListenerTest : public ui_test::DisplayTest {
protected:
    SyncClickListener clicks{nativeStage};
    std::shared_ptr<rt::Quad> a = quad(100, 100, 200, 200);
    std::shared_ptr<rt::Quad> b = quad(150, 150, 200, 200); // over a from (150, 150) to (300, 300)
    std::vector<std::string> calls;

    // The press and the click have separate positions so that a test can choose the distance
    // between them.
    void click(double downX, double downY, double x, double y) {
        native(NativeMouseEvent::MOUSE_DOWN, downX, downY);
        native(NativeMouseEvent::CLICK, x, y);
    }
    orvane::Callback<void()> note(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
};

} // namespace

TEST_F(SyncClickListenerTest, EveryRegisteredObjectUnderAShortClickInRegistrationOrder) {
    clicks.addListener(b, note("b"));
    clicks.addListener(a, note("a"));
    click(200, 200, 229, 200); // 29 px from the press
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    calls.clear();
    // The click must end less than 30 px from the press. This one adds nothing to calls, so the
    // single "a" below comes from the next click.
    click(200, 200, 230, 200); // 30 px: a drag
    click(120, 120, 120, 120); // over a only
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(clicks.startPoint(), (rt::Point{120, 120}));
}

TEST_F(SyncClickListenerTest, OnlyObjectsReallyVisibleOnTheStage) {
    clicks.addListener(a, note("a"));
    clicks.addListener(b, note("b"));
    b->setAlpha(0);
    // Large enough to cover the click point, so only its not being on the stage keeps it from
    // being called.
    auto detached = std::make_shared<rt::Quad>(2000, 2000);
    clicks.addListener(detached, note("detached"));
    click(200, 200, 200, 200);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(SyncClickListenerTest, TwiceListedWithTheLastHandlerAndRemovedOneListingAtATime) {
    clicks.addListener(a, note("first"));
    clicks.addListener(a, note("second"));
    click(120, 120, 120, 120);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "second"}));
    // The handler is forgotten with the first listing; the second stays without one.
    clicks.removeListener(a);
    calls.clear();
    click(120, 120, 120, 120);
    EXPECT_TRUE(calls.empty());
    // One listing was left, and this adds a second. Both share the handler kept for the object, so
    // the old listing works again and one click gives two calls.
    clicks.addListener(a, note("again"));
    click(120, 120, 120, 120);
    EXPECT_EQ(calls, (std::vector<std::string>{"again", "again"}));
}

TEST_F(SyncClickListenerTest, WindowPixelsAreTakenToTheStageAndClicksAreLogged) {
    // The log is global state, so it is reset before and after to keep traces of this test and
    // others apart.
    orvane::Log::resetForTesting();
    orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_DEBUG);
    scene.setWindowSize(540, 960); // half the stage
    clicks.addListener(b, note("b"));
    // The window is half as wide and high as the stage, so 160 becomes 320. That lies past the
    // right edge of a at 300 but within b, which ends at 350.
    click(160, 160, 160, 160); // the stage's (320, 320): b, not a
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    EXPECT_NE(orvane::Log::traces().find("stage_click: item found"), std::string::npos);
    EXPECT_NE(orvane::Log::traces().find("addListener:"), std::string::npos);
    orvane::Log::resetForTesting();
}

TEST_F(SyncClickListenerTest, AHandlerMayEndTheListener) {
    auto owned = std::make_unique<SyncClickListener>(nativeStage);
    owned->addListener(a, [&] { owned.reset(); });
    // The first handler destroys the listener while this second listing is still due in the same
    // click, so the dispatch has to survive its own listener's end.
    owned->addListener(a, [&] { owned.reset(); });
    click(120, 120, 120, 120);
    EXPECT_EQ(owned, nullptr);
    EXPECT_TRUE(nativeStage->hasEventListener(NativeMouseEvent::CLICK)); // the fixture's own listener
    clicks.dispose();
    EXPECT_FALSE(nativeStage->hasEventListener(NativeMouseEvent::CLICK));
    EXPECT_FALSE(nativeStage->hasEventListener(NativeMouseEvent::MOUSE_DOWN));
}
