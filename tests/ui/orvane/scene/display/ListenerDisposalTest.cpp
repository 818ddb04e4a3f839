/*
 * Proves that the listener kinds used by the scene let go of everything once disposed: no handler
 * stays on the stage, the root or the native stage, and the object listened to is not kept alive.
 * The test first shows that the listeners work, by counting a tap and some frames, because the
 * later checks for absence would also pass on listeners that had never subscribed. Only then does
 * it dispose them and drop the last owning pointer.
 */
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/FrameListener.h"
#include "orvane/scene/display/KeyboardListener.h"
#include "orvane/scene/display/NextTap.h"
#include "orvane/scene/display/SyncClickListener.h"
#include "orvane/scene/display/TouchListener.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <string>

namespace {

// A view that listens to itself, as buttons and the board do.
class SelfListeningView : public orvane::Container {
public:
    // Both listeners start without a target, because shared_from_this() needs an owning
    // shared_ptr, which does not exist yet during construction. So start() has to follow
    // make_shared.
    SelfListeningView() : frames(nullptr), touches(nullptr) {}
    void start() {
        frames.listen(shared_from_this());
        touches.listen(shared_from_this());
        touches.listenWheel();
        touches.listenRightMiddle();
        touches.click = [this] { ++clicks; };
        frames.frame = [this] { ++ticks; };
    }
    void dispose() override {
        frames.dispose();
        touches.dispose();
        orvane::Container::dispose();
    }

    orvane::FrameListener frames;
    orvane::TouchListener touches;
    int clicks = 0;
    int ticks = 0;
};

class ListenerDisposalTest : public ui_test::DisplayTest {
protected:
    // Whether any listener of the kinds these classes use is left on o.
    static bool listened(const rt::EventDispatcher& o) {
        for (const std::string* type :
             {&rt::Event::TOUCH, &rt::Event::ENTER_FRAME, &rt::Event::ADDED_TO_STAGE, &rt::Event::REMOVED_FROM_STAGE,
              &rt::KeyboardEvent::KEY_DOWN, &rt::KeyboardEvent::KEY_UP, &rt::NativeMouseEvent::MOUSE_DOWN,
              &rt::NativeMouseEvent::CLICK, &rt::NativeMouseEvent::MIDDLE_CLICK,
              &rt::NativeMouseEvent::MIDDLE_MOUSE_DOWN, &rt::NativeMouseEvent::MIDDLE_MOUSE_UP,
              &rt::NativeMouseEvent::RIGHT_CLICK, &rt::NativeMouseEvent::RIGHT_MOUSE_DOWN,
              &rt::NativeMouseEvent::RIGHT_MOUSE_UP, &rt::NativeMouseEvent::CONTEXT_MENU})
            if (o.hasEventListener(*type))
                return true;
        return false;
    }
};

} // namespace

TEST_F(ListenerDisposalTest, EveryKindDisposedLeavesNothingListeningAndNothingHeld) {
    auto view = std::make_shared<SelfListeningView>();
    root().addChild(view);
    // The quad lies under the tap at (50, 50), giving the view something to be hit.
    view->addChild(std::make_shared<rt::Quad>(100, 100));
    view->start();
    orvane::FrameListener onStage(scene.stage(), [] {});
    orvane::TouchListener onRoot(scene.root());
    orvane::NextTap tap;
    orvane::KeyboardListener keys(scene.stage());
    orvane::SyncClickListener clicks(nativeStage);

    touch(rt::TouchPhase::began, 50, 50);
    touch(rt::TouchPhase::ended, 50, 50);
    // These three asserts stop the test early if nothing was subscribed, since every check below
    // would then hold for the wrong reason.
    ASSERT_EQ(view->clicks, 1);
    ASSERT_GT(view->ticks, 0);
    ASSERT_TRUE(listened(stage));

    onStage.dispose();
    onRoot.dispose();
    tap.dispose();
    keys.dispose();
    clicks.dispose();
    // The argument true asks for disposal as well as removal, which ends the view's own two
    // listeners while the test still holds the view.
    view->removeFromParent(true);
    EXPECT_FALSE(listened(stage));
    EXPECT_FALSE(listened(root()));
    EXPECT_FALSE(stage.hasEventListener(rt::NativeMouseEvent::MOUSE_WHEEL));
    EXPECT_FALSE(listened(*nativeStage)); // the display's own wheel subscription is of another kind

    // Nothing keeps the view alive but its owner.
    std::weak_ptr<SelfListeningView> weak = view;
    view.reset();
    EXPECT_TRUE(weak.expired());
}
