/*
 * Checks a speech bubble that sizes itself to its content, sits on one side of a target and points
 * an arrow at it. The target is a display object or a point, and the settings decide on side,
 * offsets, padding and screen margin. Most cases place the bubble directly through resize() and
 * position(), which makes the result plain arithmetic. The others go through show() and hide(),
 * whose effects need the loop to run some frames.
 */
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/Animatable.h"
#include "ui/UiTestSupport.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

using orvane::Callout;
using orvane::CalloutSettings;

namespace {

// The screen is the 1080 × 1920 stage at scale 1.
class CalloutTest : public ui_test::DisplayTest {
protected:
    // The target and the content come before the callout because make() uses both of them in the
    // initializer below.
    std::shared_ptr<rt::Quad> target = quad(500, 1000, 80, 40);
    std::shared_ptr<rt::Quad> content = std::make_shared<rt::Quad>(100, 40);
    std::shared_ptr<Callout> callout = make();

    // 140 × 80 with padding 20, an arrow 20 × 10 and margin 10.
    std::shared_ptr<Callout> make() {
        auto c = root().addChild(std::make_shared<Callout>());
        c->settings = std::make_shared<CalloutSettings>();
        c->addBackground(std::make_shared<rt::Quad>(10, 10));
        c->addArrow(std::make_shared<rt::Quad>(20, 10));
        c->addContent(content);
        c->setTarget(target);
        return c;
    }
    // Sets the size by hand and positions at once, so no show() and no frames are needed. The
    // bubble is always 140 × 80 here and the target always 40 high.
    void place(const std::string& side, double x, double width = 80, double y = 1000) {
        callout->settings->placement = side;
        target->setPosition(x, y);
        target->readjustSize(width, 40);
        callout->resize(140, 80);
        callout->position();
    }
};

} // namespace

TEST_F(CalloutTest, SizesToContentAndCentresIt) {
    callout->show(0);
    frames();
    EXPECT_DOUBLE_EQ(callout->w(), 140);
    EXPECT_DOUBLE_EQ(callout->h(), 80);
    EXPECT_DOUBLE_EQ(callout->background()->width(), 140);
    EXPECT_DOUBLE_EQ(content->x(), 20);
    EXPECT_DOUBLE_EQ(content->y(), 20);
    // An odd width leaves 161 to share out; its half, 80.5, is cut to 80 so that the content stays
    // on whole pixels.
    callout->settings->minWidth = 301;
    callout->show(0);
    frames();
    EXPECT_DOUBLE_EQ(callout->w(), 301);
    EXPECT_DOUBLE_EQ(content->x(), 100); // 20 + half(301 − 40 − 100)
}

// The letter "n" puts the bubble above the target: x = 540 − 70 = 470, y = 1000 − 80 − 10 = 910.
// With "e" it goes to the left of the target and with "w" to the right, the arrow sitting on the
// facing edge. "auto" prefers above and changes to below when the bubble would leave the screen,
// as for a target at 85, where 85 − 80 − 10 is −5. A requested side is kept even off the screen,
// as at −40.
TEST_F(CalloutTest, PlacementPerSide) {
    const struct {
        const char* placement;
        double targetX, targetY;
        const char* side;
        double x, y, arrowX, arrowY, arrowTurn;
    } cases[] = {
        {"auto", 500, 1000, "n", 470, 910, 70, 80, 0},
        {"auto", 500, 85, "s", 470, 135, 70, 0, std::numbers::pi},
        {"auto", 500, 100, "n", 470, 10, 70, 80, 0}, // room is not checked above
        {"n", 500, 50, "n", 470, -40, 70, 80, 0},
        {"s", 500, 1000, "s", 470, 1050, 70, 0, std::numbers::pi},
        {"e", 500, 1000, "e", 350, 980, 140, 40, -std::numbers::pi / 2},
        {"w", 500, 1000, "w", 590, 980, 0, 40, -3 * std::numbers::pi / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + " at y " + std::to_string(c.targetY));
        place(c.placement, c.targetX, 80, c.targetY);
        EXPECT_EQ(callout->placement(), c.side);
        EXPECT_DOUBLE_EQ(callout->x(), c.x);
        EXPECT_DOUBLE_EQ(callout->y(), c.y);
        EXPECT_DOUBLE_EQ(callout->arrow()->x(), c.arrowX);
        EXPECT_DOUBLE_EQ(callout->arrow()->y(), c.arrowY);
        // Sine and cosine are compared because angles a full turn apart look the same: −3π/2 and
        // π/2 are one direction.
        EXPECT_NEAR(std::cos(callout->arrow()->rotation()), std::cos(c.arrowTurn), 1e-9);
        EXPECT_NEAR(std::sin(callout->arrow()->rotation()), std::sin(c.arrowTurn), 1e-9);
    }
}

// The bubble is kept 10 from the screen edge while the arrow stays on the target's centre. For a
// target centred at 1070, x is limited to 1080 − 140 − 10 = 930 and the arrow sits at 140. An
// arrow padding of 25 holds it at 140 − 25 = 115, off the centre. A bubble 1140 wide cannot keep
// both margins: starting from −30 it moves to the left margin, starting from 370 it is aligned to
// the right one at −70.
TEST_F(CalloutTest, ClampsToScreenKeepingArrowOnAnchor) {
    const struct {
        const char* name;
        double targetX, targetW, arrowPadding, calloutW;
        double x, arrowX;
    } cases[] = {
        {"left edge", 0, 40, 0, 140, 10, 10},
        {"left edge, arrow padding", 0, 40, 30, 140, 10, 30},
        {"right edge", 1060, 20, 0, 140, 930, 140},
        {"right edge, arrow padding", 1060, 20, 25, 140, 930, 115},
        {"wider than screen, left of margin", 500, 80, 0, 1140, 10, 530},
        {"wider than screen, otherwise", 900, 80, 0, 1140, -70, 1010},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        callout->settings->arrowPadding = c.arrowPadding;
        callout->settings->placement = "n";
        target->setPosition(c.targetX, 1000);
        target->readjustSize(c.targetW, 40);
        callout->resize(c.calloutW, 80);
        callout->position();
        EXPECT_DOUBLE_EQ(callout->x(), c.x);
        EXPECT_DOUBLE_EQ(callout->arrow()->x(), c.arrowX);
    }
}

// Offsets are added to the finished position, 590 + 140 and 980 − 70. The arrow's place inside the
// bubble does not change, so it moves away from the target too.
TEST_F(CalloutTest, OffsetsMoveBubbleWithArrow) {
    callout->settings->offsetX = 140;
    callout->settings->offsetY = -70;
    place("w", 500);
    EXPECT_DOUBLE_EQ(callout->x(), 730);
    EXPECT_DOUBLE_EQ(callout->y(), 910);
    EXPECT_DOUBLE_EQ(callout->arrow()->x(), 0);
}

// A point has no size, so it is itself the anchor: 300 − 70 = 230 and 600 − 80 − 10 = 510.
TEST_F(CalloutTest, PointTargetIsInRootCoordinates) {
    callout->setTarget(rt::Point{300, 600});
    callout->resize(140, 80);
    callout->position();
    EXPECT_DOUBLE_EQ(callout->x(), 230);
    EXPECT_DOUBLE_EQ(callout->y(), 510);
}

// A target outside the stage is ignored and the last position stays. The move to (0, 0) makes a
// difference visible if it were still followed.
TEST_F(CalloutTest, DetachedTargetIsNoTarget) {
    place("n", 500);
    target->removeFromParent();
    target->setPosition(0, 0);
    EXPECT_NO_THROW(callout->position());
    EXPECT_DOUBLE_EQ(callout->x(), 470);
    EXPECT_DOUBLE_EQ(callout->y(), 910);
}

// A change of visibility waits for the loop: show(0) leaves the callout hidden until a frame has
// run. A negative duration means the one from the settings.
TEST_F(CalloutTest, ShowAndHideAnimations) {
    callout->show(0);
    EXPECT_FALSE(callout->visible());
    frames();
    EXPECT_TRUE(callout->visible());
    EXPECT_DOUBLE_EQ(callout->alpha(), 1);
    EXPECT_DOUBLE_EQ(callout->pivotY(), 0);

    auto hide = callout->hide(-1); // the settings' 0.3 s
    loop.advance(200);
    EXPECT_TRUE(callout->visible());
    EXPECT_GT(callout->pivotY(), 0); // sliding up, away from the target below
    EXPECT_LT(callout->alpha(), 1);
    // Now 350 ms have passed, more than the 300 of the animation. The pivot must be back at 0, or
    // the next show would start shifted.
    loop.advance(150);
    EXPECT_TRUE(hide->isComplete());
    EXPECT_FALSE(callout->visible());
    EXPECT_DOUBLE_EQ(callout->pivotY(), 0);

    callout->show(-1);
    loop.advance(100);
    EXPECT_TRUE(callout->visible());
    EXPECT_LT(callout->alpha(), 1);
    // Hiding completes the running show at once.
    callout->hide(0);
    EXPECT_DOUBLE_EQ(callout->alpha(), 1);
    // The alpha jumps to its final value inside hide(), but the hiding itself takes effect in
    // these frames.
    frames(2);
    EXPECT_FALSE(callout->visible());
}

// The callout follows its target through the hide animation, so it does not lag behind while still
// in view. Completion switches following off: a target at 100 would otherwise pull it to 70.
TEST_F(CalloutTest, FollowsTargetUntilHideCompletes) {
    callout->setFollow(true);
    callout->show(0);
    frames();
    target->setX(300);
    frames();
    EXPECT_DOUBLE_EQ(callout->x(), 270);
    callout->hide(0.3);
    EXPECT_TRUE(callout->follow());
    target->setX(200);
    frames();
    EXPECT_DOUBLE_EQ(callout->x(), 170);
    loop.advance(400);
    EXPECT_FALSE(callout->follow());
    target->setX(100);
    frames();
    EXPECT_DOUBLE_EQ(callout->x(), 170);
}

TEST_F(CalloutTest, SameTextDoesNotResize) {
    auto c = root().addChild(std::make_shared<Callout>());
    c->settings = std::make_shared<CalloutSettings>();
    auto label = std::make_shared<orvane::Text>(50, 30);
    label->setAutoSizeH(true);
    c->addLabel(label);
    c->setText("hello there");
    const double sized = c->w();
    EXPECT_DOUBLE_EQ(sized, std::trunc(label->width()) + 40);
    // Serves as a marker: a resize caused by the unchanged text would replace the 500.
    c->setW(500);
    c->setText("hello there");
    EXPECT_DOUBLE_EQ(c->w(), 500);
    c->setText("hello");
    EXPECT_LT(c->w(), sized);
}

// Missing text settings are passed on as null; existing ones are cloned, so the two settings
// objects do not share them.
TEST(CalloutSettingsTest, CloneCopiesAndClonesTextSettings) {
    CalloutSettings s;
    s.placement = "e";
    s.padding = 8;
    EXPECT_EQ(s.clone()->textSettings, nullptr);
    s.textSettings = std::make_shared<orvane::TextSettings>();
    const auto c = s.clone();
    EXPECT_EQ(c->placement, "e");
    EXPECT_DOUBLE_EQ(c->padding, 8);
    ASSERT_NE(c->textSettings, nullptr);
    EXPECT_NE(c->textSettings, s.textSettings);
}
