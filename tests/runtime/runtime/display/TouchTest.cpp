/*
 * Feeds fingers and mouse moves into a touch processor and checks the events that reach listeners
 * on a small tree of stage, panel and button. Input is only queued when it comes in; advanceTime()
 * moves the clock, works through the queue and dispatches, so each step of a test is a few queued
 * inputs followed by one call. Events start at the touched object and bubble up to the stage. The
 * panel is moved and scaled, which makes stage coordinates and the button's own coordinates
 * differ.
 */
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/display/TouchProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using rt::DisplayObjectContainer;
using rt::Event;
using rt::Quad;
using rt::Touch;
using rt::TouchEvent;
using rt::TouchPhase;

namespace {

// One touch as a listener saw it, copied into plain values so that it can be compared after the
// event is over.
struct Seen {
    TouchPhase phase;
    double x, y;   // in the listener's object
    double dx, dy; // movement in the same space
    double timestamp;
    // Used for comparing identity only; it does not keep the object alive.
    const rt::DisplayObject* target;
};

class TouchFixture : public ::testing::Test {
protected:
    // The order of these members matters: the processor refers to the stage, and the panel and
    // button are added to parents that must already exist.
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(1080, 1920);
    rt::TouchProcessor touches{*stage};
    std::shared_ptr<DisplayObjectContainer> panel = stage->addChild(std::make_shared<DisplayObjectContainer>());
    std::shared_ptr<Quad> button = panel->addChild(std::make_shared<Quad>(200, 100));

    void SetUp() override {
        panel->setPosition(100, 100);
        panel->setScale(2); // the button covers (100, 100)-(500, 300) on the stage
    }

    // Records every touch of each event on the object that concerns it.
    void record(rt::DisplayObject& o) {
        // Owned jointly by the listener and the fixture, so the list stays valid whichever of them
        // goes first.
        auto out = std::make_shared<std::vector<Seen>>();
        // The object is captured by reference and must outlive its listener. Locations are asked
        // for in its space, so a listener on another object would see other numbers for the same
        // touch.
        o.addEventListener(Event::TOUCH, [out, &o](Event& e) {
            auto& t = e.as<TouchEvent>();
            for (const Touch* touch : t.getTouches(&o)) {
                const auto at = touch->getLocation(&o), moved = touch->getMovement(&o);
                out->push_back({touch->phase(), at.x, at.y, moved.x, moved.y, t.timestamp(), touch->target().get()});
            }
        });
        recorders_.push_back(out);
    }
    // The index follows the order of the record() calls, starting at 0; it is not checked, so
    // record() has to come first.
    const std::vector<Seen>& seen(std::size_t i = 0) const { return *recorders_[i]; }

private:
    std::vector<std::shared_ptr<std::vector<Seen>>> recorders_;
};

} // namespace

TEST_F(TouchFixture, OneFingerWithItsTimestampsAndLocations) {
    record(*button);
    // In the button's space this is ((150 - 100) / 2, (150 - 100) / 2) = (25, 25), as the panel is
    // offset by 100 and scaled by 2.
    touches.enqueue(7, TouchPhase::began, 150, 150);
    touches.advanceTime(0.1);
    // Two moves in one frame: two events with the frame's one timestamp.
    touches.enqueue(7, TouchPhase::moved, 170, 150);
    touches.enqueue(7, TouchPhase::moved, 170, 160);
    touches.advanceTime(0.1);
    touches.advanceTime(0.05); // nothing queued: no event
    // Once pressed, the touch stays with its target wherever it goes.
    touches.enqueue(7, TouchPhase::ended, 900, 900);
    touches.advanceTime(0.05);
    // Timestamps are the sum of the advances, including the one without an event: 0.1, 0.2, then
    // 0.25 and 0.3. The release at 900 is (900 - 100) / 2 = 400 in the button, far outside its 200
    // x 100, and its movement counts from the last move: 400 - 35 = 365 and 400 - 30 = 370.
    const std::vector<Seen> expected = {
        {TouchPhase::began, 25, 25, 0, 0, 0.1, button.get()},
        {TouchPhase::moved, 35, 25, 10, 0, 0.2, button.get()},
        {TouchPhase::moved, 35, 30, 0, 5, 0.2, button.get()},
        {TouchPhase::ended, 400, 400, 365, 370, 0.3, button.get()},
    };
    ASSERT_EQ(seen().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen()[i].phase, expected[i].phase) << i;
        EXPECT_NEAR(seen()[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(seen()[i].y, expected[i].y, 1e-9) << i;
        EXPECT_NEAR(seen()[i].dx, expected[i].dx, 1e-9) << i;
        EXPECT_NEAR(seen()[i].dy, expected[i].dy, 1e-9) << i;
        EXPECT_NEAR(seen()[i].timestamp, expected[i].timestamp, 1e-12) << i;
        EXPECT_EQ(seen()[i].target, expected[i].target) << i;
    }
    // An ended touch is still delivered in its round and is forgotten afterwards.
    EXPECT_EQ(touches.numCurrentTouches(), 0);
    // Moves and ends of a touch that never began are ignored.
    touches.enqueue(9, TouchPhase::moved, 150, 150);
    touches.advanceTime(0.1);
    EXPECT_EQ(seen().size(), expected.size());
}

TEST_F(TouchFixture, BubblesFromTheDeepestTargetAndStops) {
    std::vector<std::string> log;
    button->addEventListener(Event::TOUCH, [&](Event& e) {
        log.push_back("button");
        // Only the release is stopped, so the press before it travels all the way up to the stage.
        if (e.as<TouchEvent>().getTouch(button.get(), TouchPhase::ended))
            e.stopPropagation();
    });
    panel->addEventListener(Event::TOUCH, [&](Event& e) {
        // The target stays the button while the event bubbles, which is how the panel can tell a
        // touch on its child from one on itself.
        log.push_back(e.targetObject() == button.get() ? "panel from button" : "panel");
    });
    stage->addEventListener(Event::TOUCH, [&](Event&) { log.push_back("stage"); });
    touches.enqueue(1, TouchPhase::began, 150, 150);
    touches.advanceTime(0.016);
    touches.enqueue(1, TouchPhase::ended, 150, 150);
    touches.advanceTime(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "panel from button", "stage", "button"}));
    // Two fingers on the button: stopped there for the first, it stays stopped for the second.
    log.clear();
    touches.enqueue(3, TouchPhase::began, 150, 150);
    touches.enqueue(4, TouchPhase::began, 160, 160);
    touches.advanceTime(0.016);
    touches.enqueue(3, TouchPhase::ended, 150, 150);
    touches.enqueue(4, TouchPhase::ended, 160, 160);
    touches.advanceTime(0.016);
    // The same log as for one finger: each round sends one event up the chain, not one for each
    // finger.
    EXPECT_EQ(log, (std::vector<std::string>{"button", "panel from button", "stage", "button"}));
    // A touch on empty stage area targets the stage.
    log.clear();
    touches.enqueue(2, TouchPhase::began, 900, 900);
    touches.advanceTime(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"stage"}));
}

TEST_F(TouchFixture, SimulatedPinchMirrorsASecondFinger) {
    // Index 0 puts the surface behind the panel, and it fills the stage. The points used below
    // miss the button, so they all land here.
    auto surface = stage->addChildAt(std::make_shared<Quad>(1080, 1920), 0);
    std::vector<std::vector<Touch>> events;
    // Stores copies of the touches, as later rounds change their phases and positions.
    surface->addEventListener(Event::TOUCH, [&](Event& e) { events.push_back(e.as<TouchEvent>().touches()); });
    auto spread = [](const std::vector<Touch>& ts) {
        return std::hypot(ts[1].globalX() - ts[0].globalX(), ts[1].globalY() - ts[0].globalY());
    };

    touches.setSimulateMultitouch(true);
    // The second flag is the key that brings in the mirrored finger; it works only together with
    // the simulation switch.
    touches.setModifierKeys(false, true);
    // The mirror is taken through the stage's centre (540, 960): 2 * 540 - 440 = 640 and 2 * 960 -
    // 860 = 1060.
    touches.mouseDown(440, 860); // the mirror lands at (640, 1060)
    touches.advanceTime(0.016);
    // Moving the mouse by (-100, -100) moves the mirror by (100, 100) to (740, 1160), so the
    // distance on each axis grows from 200 to 400.
    touches.mouseMove(340, 760);
    touches.advanceTime(0.016);
    ASSERT_EQ(events.size(), 2u); // one event per round, though two fingers touch the surface
    ASSERT_EQ(events[0].size(), 2u);
    EXPECT_EQ(events[0][0].phase(), TouchPhase::began);
    EXPECT_EQ(events[0][1].phase(), TouchPhase::began);
    EXPECT_EQ(events[0][1].id(), rt::TouchProcessor::kMirrorId);
    EXPECT_DOUBLE_EQ(events[0][1].globalX(), 640);
    EXPECT_NEAR(spread(events[0]), std::hypot(200, 200), 1e-9);
    EXPECT_NEAR(spread(events[1]), std::hypot(400, 400), 1e-9);
    EXPECT_EQ(events[1][1].phase(), TouchPhase::moved);

    // Letting go of the key lifts the second finger; the first stays down, held still.
    touches.setModifierKeys(false, false);
    // No mouse input is queued for this round; the change of the key alone causes the event.
    touches.advanceTime(0.016);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2][0].phase(), TouchPhase::stationary);
    EXPECT_EQ(events[2][1].phase(), TouchPhase::ended);
    touches.mouseUp(340, 760);
    touches.advanceTime(0.016);
    ASSERT_EQ(events.size(), 4u);
    // The mirrored finger ended in the round before and is no longer listed.
    ASSERT_EQ(events[3].size(), 1u);
    EXPECT_EQ(events[3][0].phase(), TouchPhase::ended);

    // Without simulation the key does nothing.
    touches.setSimulateMultitouch(false);
    touches.setModifierKeys(false, true);
    touches.mouseDown(440, 860);
    touches.advanceTime(0.016);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events.back().size(), 1u);
}

TEST_F(TouchFixture, TwoFingersOnTwoObjectsReachTheirCommonParentOnce) {
    auto other = panel->addChild(std::make_shared<Quad>(100, 100));
    other->setPosition(300, 0); // (700, 100)-(900, 300) on the stage
    int panelEvents = 0, buttonEvents = 0, otherEvents = 0;
    // Each listener counts calls, since the question is how often one round's event visits an
    // object.
    panel->addEventListener(Event::TOUCH, [&](Event&) { ++panelEvents; });
    button->addEventListener(Event::TOUCH, [&](Event&) { ++buttonEvents; });
    other->addEventListener(Event::TOUCH, [&](Event& e) {
        ++otherEvents;
        // The first finger's event is the same one: it lists both.
        EXPECT_EQ(e.as<TouchEvent>().touches().size(), 2u);
        EXPECT_TRUE(e.as<TouchEvent>().interactsWith(other.get()));
    });
    touches.enqueue(10, TouchPhase::began, 150, 150);
    touches.enqueue(11, TouchPhase::began, 750, 150);
    // Both fingers begin in the same round. Their paths to the stage meet at the panel, which must
    // be visited once and not once for each path.
    touches.advanceTime(0.016);
    EXPECT_EQ(buttonEvents, 1);
    EXPECT_EQ(otherEvents, 1);
    EXPECT_EQ(panelEvents, 1);
}

TEST_F(TouchFixture, HoverEndsOnTheObjectLeftAndTouchesCancel) {
    std::vector<bool> buttonInteracts;
    button->addEventListener(
        Event::TOUCH, [&](Event& e) { buttonInteracts.push_back(e.as<TouchEvent>().interactsWith(button.get())); });
    // Moving without a pressed button makes a hovering touch, which picks its target anew on each
    // move, unlike a pressed one.
    touches.mouseMove(150, 150);
    touches.advanceTime(0.016);
    touches.mouseMove(160, 150);
    touches.advanceTime(0.016);
    touches.mouseMove(900, 900); // off the button
    touches.advanceTime(0.016);
    // The third event still reaches the button although the mouse has left it, and interactsWith()
    // is false there. That gives the button the chance to drop its hover look.
    EXPECT_EQ(buttonInteracts, (std::vector<bool>{true, true, false}));
    // The hover goes on over the empty stage; leaving the button did not end the touch.
    ASSERT_EQ(touches.numCurrentTouches(), 1);
    EXPECT_EQ(touches.currentTouches()[0].phase(), TouchPhase::hover);

    std::vector<Touch> last;
    stage->addEventListener(Event::TOUCH, [&](Event& e) { last = e.as<TouchEvent>().touches(); });
    touches.mouseDown(150, 150);
    touches.advanceTime(0.016);
    // Dispatches the end at once, with no advanceTime() needed, and marks it as cancelled so that
    // listeners can tell it from a real release.
    touches.cancelTouches();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].phase(), TouchPhase::ended);
    EXPECT_TRUE(last[0].cancelled());
    EXPECT_EQ(touches.numCurrentTouches(), 0);
}
