// Pointer input on the classic stage: which events a listener's stop keeps from the GPU layer,
// presses and releases kept together, clicks, taps, button states, bubbling and focus.
#include "common/ManualLoop.h"
#include "runtime/classic/FocusEvent.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/Shape.h"
#include "runtime/classic/SimpleButton.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/TextEvent.h"
#include "runtime/classic/TouchEvent.h"
#include "runtime/display/KeyboardEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rt::classic;

namespace {

// The rectangle is drawn from the sprite's own origin and then moved, so a stage point minus (x,
// y) is the point in the box's own space. The tests rely on this when they choose where to press.
std::shared_ptr<Sprite> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0x000000, 0.7);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}

// Each test gets a fresh loop, a 400 by 300 stage and an empty log. The loop is declared before
// the stage, so it exists while the stage is built and is destroyed after it.
class ClassicStageInput : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 300);
    std::vector<std::string> seen;

    // Appends "name:type" to the shared log, so the order of entries is the order in which the
    // listeners ran. The name is copied into the listener, but the log is reached through the
    // fixture, which therefore has to outlive the target's last event.
    void record(rt::EventDispatcher& target, const std::string& name, const std::vector<std::string>& types) {
        for (const auto& type : types)
            target.addEventListener(type, [this, name](rt::Event& e) { seen.push_back(name + ":" + e.type()); });
    }
    // An overlay over the whole stage that stops pointer events, as a modal dialog does.
    std::shared_ptr<Sprite> modal() {
        auto overlay = box(0, 0, 400, 300);
        // Both touch and mouse types are needed, because the stage is driven through separate
        // touch and mouse calls and a type left out would not be stopped.
        for (const auto* type : {&TouchEvent::TOUCH_BEGIN, &TouchEvent::TOUCH_MOVE, &TouchEvent::TOUCH_END,
                                 &MouseEvent::MOUSE_DOWN, &MouseEvent::MOUSE_MOVE, &MouseEvent::MOUSE_UP})
            overlay->addEventListener(*type, [](rt::Event& e) { e.stopPropagation(); });
        // Added after whatever the stage already holds, so it lies on top and is hit first. The
        // caller gets the overlay back to take it off and put it on again.
        stage->addChild(overlay);
        return overlay;
    }
};

} // namespace

// The stage's calls return true when the classic layer has taken the event and false when it goes
// on. Every gesture here has its own touch id, so the decision made for one finger cannot colour
// the next.
TEST_F(ClassicStageInput, AModalOverlayKeepsTouchesFromTheGpuLayer) {
    // Nothing classic under the finger: everything goes on to the GPU layer.
    EXPECT_FALSE(stage->touchBegin(1, 50, 50));
    EXPECT_FALSE(stage->touchMove(1, 60, 50));
    EXPECT_FALSE(stage->touchEnd(1, 60, 50));
    // A panel that does not stop its events lets them through as well.
    auto panel = stage->addChild(box(0, 0, 100, 100));
    EXPECT_FALSE(stage->touchBegin(2, 50, 50));
    EXPECT_FALSE(stage->touchEnd(2, 50, 50));
    auto overlay = modal();
    EXPECT_TRUE(stage->touchBegin(3, 200, 200));
    EXPECT_TRUE(stage->touchMove(3, 210, 200));
    EXPECT_TRUE(stage->touchEnd(3, 210, 200));
    EXPECT_TRUE(stage->mouseDown(10, 10));
    EXPECT_TRUE(stage->mouseUp(10, 10));
    // A finger that began before the overlay came stays with the GPU layer to its end.
    overlay->removeFromParent();
    // Touch 4 begins with the overlay off and outside the 100 by 100 panel, so nothing stops it.
    // The overlay is back for the move and the end, yet both still return false: the answer is
    // settled at the begin and kept for that id.
    EXPECT_FALSE(stage->touchBegin(4, 200, 200));
    stage->addChild(overlay);
    EXPECT_FALSE(stage->touchMove(4, 200, 210));
    EXPECT_FALSE(stage->touchEnd(4, 200, 210));
    // And one that began on the overlay stays taken after it has gone.
    EXPECT_TRUE(stage->touchBegin(5, 200, 200));
    overlay->removeFromParent();
    // Nothing is left at (200, 200) to stop this end. The true comes from the begin of touch 5, so
    // the GPU layer never sees an end without its begin.
    EXPECT_TRUE(stage->touchEnd(5, 200, 200));
}

// Box a covers x from 0 to 100 and box b from 200 to 300, so x = 10 hits a while 210, 220 and 250
// hit b.
TEST_F(ClassicStageInput, PressesReleasesAndClicksGoTogether) {
    auto a = stage->addChild(box(0, 0, 100, 100));
    auto b = stage->addChild(box(200, 0, 100, 100));
    record(*a, "a", {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    record(*b, "b", {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    record(*stage, "stage", {MouseEvent::CLICK});
    // The release of a taken press is taken, wherever it happens.
    a->addEventListener(MouseEvent::MOUSE_DOWN, [](rt::Event& e) { e.stopPropagation(); });
    EXPECT_TRUE(stage->mouseDown(10, 10));
    EXPECT_TRUE(stage->mouseMove(250, 10)); // dragged on
    // The release is dispatched to b, the box under the pointer, although b stops nothing. It
    // still counts as taken because the press on a was, and it makes no click because press and
    // release hit different boxes.
    EXPECT_TRUE(stage->mouseUp(250, 10));
    EXPECT_FALSE(stage->mouseDown(210, 10));
    EXPECT_FALSE(stage->mouseUp(220, 20));
    // The first gesture gives a's mouseDown and b's mouseUp. The second stays inside b, so its
    // release is followed by a click, which then bubbles to the stage. The click comes after the
    // mouseUp, not before it.
    const std::vector<std::string> expected = {"a:mouseDown", "b:mouseUp", "b:mouseDown",
                                               "b:mouseUp",   "b:click",   "stage:click"};
    EXPECT_EQ(seen, expected);
}

// Touch 1 goes from (10, 10) to (20, 20), both inside the box, and yields an end and then a tap.
// Touch 2 ends at (150, 150), outside it, so the box hears neither.
TEST_F(ClassicStageInput, TapsOnlyWhereTheTouchBegan) {
    auto a = stage->addChild(box(0, 0, 100, 100));
    record(*a, "a", {TouchEvent::TOUCH_TAP, TouchEvent::TOUCH_END});
    stage->touchBegin(1, 10, 10);
    stage->touchEnd(1, 20, 20);
    stage->touchBegin(2, 10, 10);
    stage->touchEnd(2, 150, 150);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:touchEnd", "a:touchTap"}));
}

TEST_F(ClassicStageInput, StoppingAndPreventingAtTheTarget) {
    auto outer = stage->addChild(std::make_shared<Sprite>());
    auto inner = box(10, 10, 50, 50);
    outer->addChild(inner);
    record(*outer, "outer", {MouseEvent::CLICK});
    record(*stage, "stage", {MouseEvent::CLICK});
    // Without this flag an empty log would also fit a click that never arrived; it shows that the
    // listener ran.
    bool prevented = false;
    inner->addEventListener(MouseEvent::CLICK, [&](rt::Event& e) {
        auto& m = e.as<MouseEvent>();
        m.preventDefault();
        prevented = m.isDefaultPrevented();
        // The outer sprite sits at the origin and the inner box at (10, 10), so a press at stage
        // (20, 20) is local x = 20 - 10 = 10.
        EXPECT_NEAR(m.local().x, 10, 1e-9); // in the inner box's own space
        e.stopPropagation();
    });
    stage->mouseDown(20, 20);
    stage->mouseUp(20, 20);
    EXPECT_TRUE(prevented);
    EXPECT_TRUE(seen.empty());
    // A shape that takes no input passes its hit to the container.
    auto label = std::make_shared<Shape>();
    // The label spans 100 to 120 on both axes, clear of the inner box, which ends at 60. The outer
    // sprite draws nothing itself, so the click at (110, 110) can reach it only through the label.
    label->graphics().beginFill(0);
    label->graphics().drawRect(100, 100, 20, 20);
    outer->addChild(label);
    stage->mouseDown(110, 110);
    stage->mouseUp(110, 110);
    EXPECT_EQ(seen, (std::vector<std::string>{"outer:click", "stage:click"}));
}

TEST_F(ClassicStageInput, ButtonsShowTheirStateAndTheHandCursor) {
    const auto art = [](std::uint32_t color) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(color);
        s->graphics().drawRect(0, 0, 40, 40);
        return s;
    };
    // The art is 40 by 40 and the button is placed at (100, 100), so it covers 100 to 140 on both
    // axes.
    auto button = std::make_shared<SimpleButton>(art(1), art(2), art(3), art(4));
    button->setPosition(100, 100);
    stage->addChild(button);
    int clicks = 0;
    button->addEventListener(MouseEvent::CLICK, [&](rt::Event&) { ++clicks; });
    stage->mouseMove(10, 10);
    EXPECT_EQ(button->state(), SimpleButton::State::up);
    EXPECT_FALSE(stage->handCursor());
    stage->mouseMove(110, 110);
    EXPECT_EQ(button->state(), SimpleButton::State::over);
    EXPECT_TRUE(stage->handCursor());
    stage->mouseDown(110, 110);
    EXPECT_EQ(button->state(), SimpleButton::State::down);
    // A release inside the button falls back to over, not up, since the pointer is still on it.
    stage->mouseUp(120, 120);
    EXPECT_EQ(button->state(), SimpleButton::State::over);
    EXPECT_EQ(clicks, 1);
    stage->mouseDown(110, 110);
    // Released at (300, 10), off the button: the state goes straight to up and the count stays at
    // 1.
    stage->mouseUp(300, 10);
    EXPECT_EQ(button->state(), SimpleButton::State::up);
    EXPECT_EQ(clicks, 1);
    // The same press and release that counted as a click above must leave the count alone once the
    // button is disabled.
    button->setEnabled(false);
    stage->mouseDown(110, 110);
    stage->mouseUp(110, 110);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClassicStageInput, FocusTakesKeysAndTextAndIsLostByAPressElsewhere) {
    auto editor = stage->addChild(box(0, 0, 100, 30));
    record(*editor, "editor",
           {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT, TextEvent::TEXT_INPUT, rt::KeyboardEvent::KEY_DOWN});
    // One event object is dispatched twice, first without a focus and then with one, so only the
    // focus can account for the different results.
    rt::KeyboardEvent enter(rt::KeyboardEvent::KEY_DOWN, 13, 13, false, false, false);
    EXPECT_FALSE(stage->key(enter));
    EXPECT_FALSE(stage->textInput("x"));
    stage->setFocus(editor.get());
    EXPECT_TRUE(stage->key(enter));
    // The text holds an é as its two UTF-8 bytes, so input beyond ASCII goes through as well.
    EXPECT_TRUE(stage->textInput("h\xC3\xA9"));
    stage->mouseDown(10, 10); // on the editor itself: it keeps the focus
    stage->mouseUp(10, 10);
    stage->mouseDown(200, 200);
    EXPECT_EQ(stage->focus(), nullptr);
    stage->setFocus(editor.get());
    // Taking the focused object off the stage must clear the focus too, and the object still hears
    // its focusOut.
    editor->removeFromParent();
    EXPECT_EQ(stage->focus(), nullptr);
    // The key and text sent before the first setFocus leave no entry. Each of the two focusIn
    // entries has its own focusOut: one from the press at (200, 200), one from the removal.
    const std::vector<std::string> expected = {"editor:focusIn",  "editor:keyDown", "editor:textInput",
                                               "editor:focusOut", "editor:focusIn", "editor:focusOut"};
    EXPECT_EQ(seen, expected);
}

TEST_F(ClassicStageInput, ResizesAndChangesAreReported) {
    int resizes = 0;
    stage->addEventListener(rt::Event::RESIZE, [&](rt::Event&) { ++resizes; });
    // The stage already has this size, so no event is sent; only the change to 800 by 600 counts.
    stage->resize(400, 300);
    stage->resize(800, 600);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage->stageWidth(), 800);
    EXPECT_FALSE(stage->hasContent());
    auto b = stage->addChild(box(0, 0, 10, 10));
    EXPECT_TRUE(stage->hasContent());
    // Taking a snapshot clears the changed mark that adding the box had set. The later setX has to
    // set it again, so the order of these steps matters.
    const auto picture = stage->snapshot();
    EXPECT_EQ(picture.width, 800u);
    EXPECT_FALSE(stage->changed());
    b->setX(5);
    EXPECT_TRUE(stage->changed());
}
