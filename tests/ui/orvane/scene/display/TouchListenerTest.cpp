/*
 * Tests how a listener turns the touches on one target into callbacks for press, movement, click
 * and drag, and how it handles the wheel and the other mouse buttons. Most tests run a scripted
 * gesture and compare the order of the recorded callback names. Others read the listener's points,
 * path, duration and speed during a callback and again afterwards, because part of that state is
 * reset when the gesture ends and part is kept. The last ones cover callbacks that throw, replace
 * themselves or destroy the listener, and disposal.
 */
#include "orvane/scene/display/TouchListener.h"
#include "orvane/log/Log.h"
#include "runtime/display/TouchEvent.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::TouchListener;
using rt::NativeMouseEvent;
using rt::TouchPhase;

namespace {

class TouchListenerTest : public ui_test::DisplayTest {
protected:
    // The target covers (100, 100)-(500, 500) on the stage.
    std::shared_ptr<rt::Quad> target = quad(100, 100, 400, 400);
    // Declared after target because its initialiser uses it; members are initialised in order of
    // declaration.
    TouchListener l{target};
    std::vector<std::string> calls;

    TouchListenerTest() {
        // Each callback records its own name, so a test can compare the whole sequence at once. A
        // test that assigns its own callback takes that name out of the record.
        l.down = [this] { calls.push_back("down"); };
        l.move = [this] { calls.push_back("move"); };
        l.up = [this] { calls.push_back("up"); };
        l.click = [this] { calls.push_back("click"); };
        l.dragStart = [this] { calls.push_back("dragStart"); };
        l.dragStop = [this] { calls.push_back("dragStop"); };
        l.stationary = [this] { calls.push_back("stationary"); };
    }

    // A touch from (200, 200) through the given steps, one frame each, ended where it is.
    void gesture(const std::vector<rt::Point>& steps) {
        rt::Point at{200, 200};
        touch(TouchPhase::began, at.x, at.y);
        for (const rt::Point& step : steps) {
            // Steps are offsets from the last position, not stage points: {20, 0} and then {-20,
            // 0} ends back at (200, 200).
            at = at + step;
            touch(TouchPhase::moved, at.x, at.y);
        }
        touch(TouchPhase::ended, at.x, at.y);
    }
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(TouchListenerTest, TapOrDragByThePathTravelled) {
    struct Case {
        const char* name;
        std::vector<rt::Point> steps;
        Calls expected;
    };
    // The length of the path decides, and a drag needs more than 30 px. A diagonal step of (18,
    // 24) is exactly 30 long and still clicks, while 20 out and 20 back makes 40 and drags, though
    // it ends where it began. dragStart comes before the move that causes it, and a gesture ends
    // in either click or dragStop.
    const Case cases[] = {
        {"no movement", {}, {"down", "up", "click"}},
        {"exactly 30 px", {{30, 0}}, {"down", "move", "up", "click"}},
        {"30 px in three moves", {{10, 0}, {10, 0}, {10, 0}}, {"down", "move", "move", "move", "up", "click"}},
        {"30 px diagonally", {{18, 24}}, {"down", "move", "up", "click"}},
        {"31 px", {{31, 0}}, {"down", "dragStart", "move", "up", "dragStop"}},
        {"20 out, 20 back", {{20, 0}, {-20, 0}}, {"down", "move", "dragStart", "move", "up", "dragStop"}},
        {"10 out, 10 back", {{10, 0}, {-10, 0}}, {"down", "move", "move", "up", "click"}},
        {"a drag out of the target", {{0, 500}}, {"down", "dragStart", "move", "up", "dragStop"}},
    };
    // The same listener serves all cases, so state left over from one gesture would also show up
    // in the next.
    for (const Case& c : cases) {
        calls.clear();
        gesture(c.steps);
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_EQ(l.type(), std::nullopt) << c.name;
        EXPECT_EQ(l.distance(), 0) << c.name;
    }
}

TEST_F(TouchListenerTest, PointsMovementAndPathDuringAndAfterTheGesture) {
    target->setScale(2); // the target's coordinates are half the stage's
    std::vector<double> distances;
    bool draggingInMove = false;
    l.move = [&] {
        distances.push_back(l.distance());
        draggingInMove = l.isDragging();
    };
    l.dragStop = [&] { distances.push_back(l.distance()); };
    gesture({{20, 0}, {-20, 40}});
    // Stage (200, 200) lies 100 px from the target's corner, which is 50 of its units at scale 2.
    EXPECT_EQ(l.startPoint(), (rt::Point{50, 50}));
    EXPECT_EQ(l.stopPoint(), (rt::Point{50, 70}));
    // Movement is the last step, (-20, 40) on the stage, and not the way from start to stop, which
    // would be (0, 20). It is kept after the gesture.
    EXPECT_EQ(l.movement(), (rt::Point{-10, 20}));
    // The path, not the straight distance, in target units: 10, then 10 + √500.
    ASSERT_EQ(distances.size(), 3u);
    EXPECT_DOUBLE_EQ(distances[0], 10);
    EXPECT_DOUBLE_EQ(distances[1], 10 + std::sqrt(500.0));
    // dragStop still sees the full path, because the reset comes only after the callbacks.
    EXPECT_DOUBLE_EQ(distances[2], distances[1]);
    EXPECT_TRUE(draggingInMove);
    EXPECT_FALSE(l.isDragging());
}

TEST_F(TouchListenerTest, DragDistanceZeroDragsOnAnyMovement) {
    l.dragDistance = 0;
    // A move of no length leaves the path at 0, which does not exceed a dragDistance of 0, so this
    // is still a click.
    gesture({{0, 0}});
    EXPECT_EQ(calls, (Calls{"down", "move", "up", "click"}));
    calls.clear();
    gesture({{0.5, 0}});
    EXPECT_EQ(calls, (Calls{"down", "dragStart", "move", "up", "dragStop"}));
}

TEST_F(TouchListenerTest, DurationAndSpeed) {
    double durationInClick = -1;
    l.click = [&] { durationInClick = l.duration(); };
    touch(TouchPhase::began, 200, 200);
    // The touch that follows runs a frame of its own, making 15 frames. At 60 frames a second that
    // is 0.25, so the duration is in seconds.
    frames(14);
    touch(TouchPhase::ended, 200, 200); // 15 frames = 250 ms later
    EXPECT_NEAR(durationInClick, 0.25, 1e-9);
    EXPECT_NEAR(l.duration(), 0.25, 1e-9); // kept after the gesture

    double speedInStop = -1;
    l.dragStop = [&] { speedInStop = l.speed(); };
    touch(TouchPhase::began, 200, 200);
    frames(14);
    touch(TouchPhase::moved, 300, 200);
    frames(14);
    touch(TouchPhase::ended, 300, 200); // 100 px over 30 frames
    // 100 px in 30 frames, or half a second, gives 200 px per second.
    EXPECT_NEAR(speedInStop, 200, 1e-6);
    EXPECT_EQ(l.speed(), 0); // the path is gone once the gesture ended
}

TEST_F(TouchListenerTest, OnlyTheFirstTouchIsFollowed) {
    touch(TouchPhase::began, 200, 200, 0);
    touch(TouchPhase::began, 400, 400, 5);
    touch(TouchPhase::moved, 480, 480, 5);
    touch(TouchPhase::ended, 480, 480, 5);
    touch(TouchPhase::ended, 200, 200, 0);
    // Each of the second touch's three events takes a frame in which the first touch rests, hence
    // three times "stationary". The second touch's 80 px moves count neither as movement nor as a
    // drag.
    EXPECT_EQ(calls, (Calls{"down", "stationary", "stationary", "stationary", "up", "click"}));
    EXPECT_EQ(l.movement(), (rt::Point{0, 0}));
}

TEST_F(TouchListenerTest, MovesAndEndsWithoutAStartNeverClickOrDrag) {
    auto other = quad(600, 600, 200, 200);
    touch(TouchPhase::began, 700, 700);
    // The touch began before the listener followed this object, so it never saw the start. The
    // move after it is over 90 px long, yet without a start there is no drag.
    l.listen(other);
    touch(TouchPhase::moved, 750, 780);
    touch(TouchPhase::ended, 750, 780);
    EXPECT_EQ(calls, (Calls{"move", "up"}));
}

TEST_F(TouchListenerTest, TheEventAndTouchesAreReadableInCallbacksAndHoverReachesAny) {
    const rt::DisplayObject* touched = nullptr;
    std::size_t touchCount = 0;
    l.click = [&] {
        // The event has to be read inside the callback, as it is null again once the callbacks are
        // done.
        touched = l.event()->targetObject();
        touchCount = l.touches().size();
    };
    int anyCount = 0;
    l.any = [&] { ++anyCount; };
    gesture({});
    EXPECT_EQ(touched, target.get());
    EXPECT_EQ(touchCount, 1u);
    EXPECT_EQ(l.event(), nullptr);
    EXPECT_TRUE(l.touches().empty());
    // One call for the beginning of the touch and one for its end.
    EXPECT_EQ(anyCount, 2);

    scene.touchProcessor().mouseMove(210, 210); // hover: any only
    frames();
    EXPECT_EQ(anyCount, 3);
    // "click" is missing only because this test put its own click callback in place of the
    // recording one.
    EXPECT_EQ(calls, (Calls{"down", "up"}));
}

TEST_F(TouchListenerTest, AThrowingCallbackStillResetsTheGestureAndIsLogged) {
    orvane::Log::resetForTesting();
    orvane::Log::logUncaughtErrors();
    l.up = [] { throw std::runtime_error("up broke"); };
    gesture({{40, 0}});
    // The error in up also skips dragStop, which would have come next, but the state is reset all
    // the same.
    EXPECT_EQ(calls, (Calls{"down", "dragStart", "move"}));
    EXPECT_FALSE(l.isDragging());
    EXPECT_EQ(l.type(), std::nullopt);
    EXPECT_EQ(l.distance(), 0);
    EXPECT_NE(orvane::Log::traces().find("up broke"), std::string::npos);

    // Also when the error comes before the phase is handled.
    l.up = nullptr;
    // any runs ahead of the handling of each phase. At the move the drag has not started yet, so
    // the condition first holds, and throws, when the touch ends.
    l.any = [this] {
        if (l.isDragging())
            throw std::runtime_error("any broke");
    };
    calls.clear();
    gesture({{40, 0}});
    EXPECT_EQ(l.type(), std::nullopt);
    l.any = nullptr;
    calls.clear();
    gesture({});
    // An ordinary gesture works again after the errors; "up" is missing because its callback was
    // cleared above.
    EXPECT_EQ(calls, (Calls{"down", "click"}));
    orvane::Log::resetForTesting();
}

TEST_F(TouchListenerTest, ACallbackMayReplaceItselfOrEndTheListener) {
    l.click = [this] {
        // The lambda goes on using its captured this after clearing the slot it was called from,
        // so a running callback has to outlive its slot.
        l.click = nullptr;
        calls.push_back("click once");
    };
    gesture({});
    gesture({});
    EXPECT_EQ(calls, (Calls{"down", "up", "click once", "down", "up"}));

    auto owned = std::make_unique<TouchListener>(target);
    // up comes before click, so the listener is destroyed with part of the gesture's handling
    // still ahead.
    owned->up = [&] { owned.reset(); };
    gesture({});
    EXPECT_EQ(owned, nullptr);
}

TEST_F(TouchListenerTest, WheelOnceHoweverOftenEnabled) {
    std::vector<double> deltas;
    l.wheel = [&](double d) { deltas.push_back(d); };
    l.listenWheel();
    // Enabling twice must not subscribe twice, or the one turn of 3 below would be recorded two
    // times.
    l.listenWheel(true);
    native(NativeMouseEvent::MOUSE_WHEEL, 300, 300, 3);
    native(NativeMouseEvent::MOUSE_WHEEL, 900, 900, -1); // over nothing on the root: dropped
    EXPECT_EQ(deltas, (std::vector<double>{3}));
    EXPECT_EQ(l.mouseEvent()->stageX(), 300);
    l.listenWheel(false);
    native(NativeMouseEvent::MOUSE_WHEEL, 300, 300, 2);
    EXPECT_EQ(deltas.size(), 1u);
    EXPECT_FALSE(l.wheelListening());
}

TEST_F(TouchListenerTest, RightAndMiddleButtonsOfTheNativeStage) {
    l.listenRightMiddle();
    l.listenRightMiddle();
    l.middleClick = [this] { calls.push_back("middleClick"); };
    l.middleDown = [this] { calls.push_back("middleDown"); };
    l.middleUp = [this] { calls.push_back("middleUp"); };
    l.rightClick = [this] { calls.push_back("rightClick"); };
    l.rightDown = [this] { calls.push_back("rightDown"); };
    l.rightUp = [this] { calls.push_back("rightUp"); };
    for (const std::string* type :
         {&NativeMouseEvent::MIDDLE_MOUSE_DOWN, &NativeMouseEvent::MIDDLE_MOUSE_UP, &NativeMouseEvent::MIDDLE_CLICK,
          &NativeMouseEvent::RIGHT_MOUSE_DOWN, &NativeMouseEvent::RIGHT_MOUSE_UP, &NativeMouseEvent::RIGHT_CLICK})
        native(*type, 10, 20);
    EXPECT_EQ(calls, (Calls{"middleDown", "middleUp", "middleClick", "rightDown", "rightUp", "rightClick"}));
    native(NativeMouseEvent::CONTEXT_MENU, 30, 40);
    // The context menu has no callback here, but its event is still kept as the latest mouse
    // event.
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(l.mouseEvent()->type(), NativeMouseEvent::CONTEXT_MENU);
    EXPECT_EQ(l.mouseEvent()->stageY(), 40);
}

TEST_F(TouchListenerTest, DisposeLeavesNoSubscriptionAnywhere) {
    l.listenWheel();
    l.listenRightMiddle();
    l.dispose();
    // The listener subscribes in three places: touches on the target, the wheel on the stage and
    // the other buttons on the native stage. Each is checked.
    EXPECT_FALSE(target->hasEventListener(rt::Event::TOUCH));
    EXPECT_FALSE(stage.hasEventListener(NativeMouseEvent::MOUSE_WHEEL));
    for (const std::string* type :
         {&NativeMouseEvent::MIDDLE_CLICK, &NativeMouseEvent::MIDDLE_MOUSE_DOWN, &NativeMouseEvent::MIDDLE_MOUSE_UP,
          &NativeMouseEvent::RIGHT_CLICK, &NativeMouseEvent::RIGHT_MOUSE_DOWN, &NativeMouseEvent::RIGHT_MOUSE_UP,
          &NativeMouseEvent::CONTEXT_MENU})
        EXPECT_FALSE(nativeStage->hasEventListener(*type)) << *type;
    gesture({});
    EXPECT_TRUE(calls.empty());
    // A disposed listener can follow a target again.
    l.listen(target);
    gesture({});
    // Disposal ends the subscriptions but keeps the callbacks, so following the target again needs
    // no new setup.
    EXPECT_EQ(calls, (Calls{"down", "up", "click"}));
}
