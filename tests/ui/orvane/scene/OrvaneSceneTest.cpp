/*
 * Checks which object a native wheel step reaches and when a scene listens for it at all.
 * Listeners added by record append to seen, the fixture's native helper sends a step at window
 * pixels, and the tests then read seen. The last test builds its own scenes on a separate
 * dispatcher, because it needs one that was never started.
 */
#include "orvane/scene/OrvaneScene.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <vector>

using rt::NativeMouseEvent;

namespace {

class OrvaneSceneTest : public ui_test::DisplayTest {
protected:
    struct Seen {
        const rt::DisplayObject* target;
        double delta;
    };
    std::vector<Seen> seen;

    void record(rt::DisplayObject& o) {
        o.addEventListener(NativeMouseEvent::MOUSE_WHEEL, [this](rt::Event& e) {
            const auto* native = e.dataAs<NativeMouseEvent>();
            // Stores the object that was hit, not the one listening, so an event that bubbles
            // gives several entries with the same target.
            seen.push_back({e.targetObject(), native ? native->delta() : 0});
        });
    }
};

} // namespace

TEST_F(OrvaneSceneTest, TheWheelGoesToTheObjectUnderThePointerAndBubbles) {
    // A scroller at (100, 100) holding a list.
    auto scroller = root().addChild(std::make_shared<rt::DisplayObjectContainer>());
    scroller->setPosition(100, 100);
    auto list = scroller->addChild(std::make_shared<rt::Quad>(300, 600));
    record(*scroller);
    record(stage);
    native(NativeMouseEvent::MOUSE_WHEEL, 200, 300, -2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, list.get());
    EXPECT_EQ(seen[0].delta, -2);
    EXPECT_EQ(seen[1].target, list.get());

    // Over an empty part of the root: nobody.
    seen.clear();
    // The list covers (100, 100) to (400, 700) on the stage, so this point misses it. The stage is
    // recorded too and must stay silent.
    native(NativeMouseEvent::MOUSE_WHEEL, 900, 1500, 1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(OrvaneSceneTest, WindowPixelsThroughTheViewportAndTheRootsTransform) {
    scene.setWindowSize(540, 960);
    root().setScale(2);
    auto target = quad(100, 100, 50, 50); // the stage's (200, 200)-(300, 300)
    record(*target);
    // The window is half the stage's size, so 120 becomes 240, and the root's scale of 2 turns
    // that into 120, inside the quad's 100 to 150.
    native(NativeMouseEvent::MOUSE_WHEEL, 120, 120, 1); // the stage's (240, 240)
    native(NativeMouseEvent::MOUSE_WHEEL, 90, 90, 1);   // the stage's (180, 180): outside
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, target.get());
}

TEST_F(OrvaneSceneTest, NoWheelBeforeTheStartWithoutAPointerOrAfterDisposal) {
    auto native2 = std::make_shared<rt::EventDispatcher>();
    auto renderer2 = std::make_shared<rt::NullRenderer>();
    {
        orvane::OrvaneScene unstarted(
            renderer2, [] { return std::make_shared<rt::DisplayObjectContainer>(); }, native2);
        EXPECT_EQ(orvane::OrvaneScene::current(), &unstarted);
        EXPECT_EQ(unstarted.nativeStage(), native2);
        int got = 0;
        unstarted.stage()->addEventListener(NativeMouseEvent::MOUSE_WHEEL, [&](rt::Event&) { ++got; });
        NativeMouseEvent e(NativeMouseEvent::MOUSE_WHEEL, 10, 10, 1);
        native2->dispatchEvent(e);
        EXPECT_EQ(got, 0);
        unstarted.dispose();
        EXPECT_FALSE(native2->hasEventListener(NativeMouseEvent::MOUSE_WHEEL));
    }
    // The final false switches wheel listening off, so the dispatcher gets no listener even at
    // construction.
    orvane::OrvaneScene touchOnly(renderer2, nullptr, native2, std::nullopt, false);
    EXPECT_FALSE(native2->hasEventListener(NativeMouseEvent::MOUSE_WHEEL));
}
