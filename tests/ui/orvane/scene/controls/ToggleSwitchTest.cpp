/*
 * Drives a switch built from a strip of two labels with a knob between them, seen through a mask
 * of the switch's own size. Selecting slides the strip left by one label width, over time after
 * setSelected but at once when the width changes. Taps flip the state and call click while the
 * switch is enabled; disabling it also disables the knob and removes the hand cursor.
 */
#include "orvane/scene/controls/ToggleSwitch.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"
#include "ui/UiTestSupport.h"

#include <memory>

using orvane::ToggleSwitch;
using rt::TouchPhase;

namespace {

class ToggleSwitchTest : public ui_test::DisplayTest {
protected:
    // Has to come before toggle, whose initialiser runs make() and uses the knob. The clicks
    // counter can follow because make() only stores a callback that touches it later.
    std::shared_ptr<orvane::Button> knob = std::make_shared<orvane::Button>();
    std::shared_ptr<ToggleSwitch> toggle = make();
    int clicks = 0;

    // 250 × 100 with a 100 × 100 knob, at the origin.
    std::shared_ptr<ToggleSwitch> make() {
        auto s = root().addChild(std::make_shared<ToggleSwitch>());
        s->addBackground(std::make_shared<rt::Quad>(10, 10));
        knob->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>());
        knob->resize(100, 100);
        s->addButton(knob);
        s->addLabelOn(std::make_shared<orvane::Text>(50, 40, "ON"));
        s->addLabelOff(std::make_shared<orvane::Text>(50, 40, "OFF"));
        s->resize(250, 100);
        s->click = [this] { ++clicks; };
        return s;
    }
    // The point (20, 50) lies on the strip left of the knob, which starts at 150, so an unselected
    // switch is tapped outside its knob.
    void tap() {
        touch(TouchPhase::began, 20, 50);
        touch(TouchPhase::ended, 20, 50);
    }
};

} // namespace

TEST_F(ToggleSwitchTest, Geometry) {
    // Each label takes the width the knob leaves, 250 - 100 = 150, so the strip is 150 + 100 + 150
    // = 400 wide, with the knob at 150 and the second label at 250. Labels keep their height of 40
    // and are centred: (100 - 40) / 2 = 30.
    EXPECT_DOUBLE_EQ(toggle->content()->w(), 400);
    EXPECT_DOUBLE_EQ(toggle->labelOn()->x(), 0);
    EXPECT_DOUBLE_EQ(toggle->labelOn()->width(), 150);
    EXPECT_DOUBLE_EQ(knob->x(), 150);
    EXPECT_DOUBLE_EQ(toggle->labelOff()->x(), 250);
    EXPECT_DOUBLE_EQ(toggle->labelOff()->y(), 30);
    EXPECT_DOUBLE_EQ(toggle->background()->width(), 250);
    ASSERT_TRUE(toggle->mask());
    EXPECT_DOUBLE_EQ(toggle->mask()->width(), 250);
    EXPECT_DOUBLE_EQ(toggle->mask()->height(), 100);
    EXPECT_DOUBLE_EQ(toggle->content()->x(), 0);
}

TEST_F(ToggleSwitchTest, StripSlidesAfterItsTween) {
    toggle->setSelected(true);
    // setSelected only starts the slide; the strip has not moved until a frame passes.
    EXPECT_DOUBLE_EQ(toggle->content()->x(), 0);
    frames(3);
    const double midway = toggle->content()->x();
    EXPECT_LT(midway, 0);
    EXPECT_GT(midway, -150);
    // Three frames have already run, so this makes seven, one more than the tween needs. The strip
    // then rests at minus one label width.
    frames(4); // 0.1 s is six frames
    EXPECT_DOUBLE_EQ(toggle->content()->x(), -150);
    toggle->setSelected(false);
    frames(7);
    EXPECT_DOUBLE_EQ(toggle->content()->x(), 0);
}

TEST_F(ToggleSwitchTest, WidthPlacesSelectedStripAtOnce) {
    toggle->setSelected(true);
    toggle->setW(300);
    // The labels are now 300 - 100 = 200 wide, and no frame has run, so the strip jumped to its
    // new offset without a tween.
    EXPECT_DOUBLE_EQ(toggle->content()->x(), -200);
}

TEST_F(ToggleSwitchTest, TapFlipsAndClicksOnlyWhileEnabled) {
    tap();
    EXPECT_TRUE(toggle->selected());
    EXPECT_EQ(clicks, 1);
    toggle->setEnabled(false);
    EXPECT_FALSE(knob->enabled());
    EXPECT_FALSE(toggle->useHandCursor());
    // A tap on the disabled switch must neither flip it back nor add a click.
    tap();
    EXPECT_TRUE(toggle->selected());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToggleSwitchTest, TheHandCursorShowsOverAnEnabledSwitchOnly) {
    touch(TouchPhase::hover, 20, 50);
    EXPECT_EQ(scene.mouseCursor(), rt::MouseCursor::button);
    // Local x 400 is outside the 250 wide mask, although the strip itself is 400 wide.
    touch(TouchPhase::hover, 400, 50);
    EXPECT_EQ(scene.mouseCursor(), rt::MouseCursor::automatic);
    toggle->setEnabled(false);
    EXPECT_FALSE(toggle->useHandCursor());
    touch(TouchPhase::hover, 20, 50);
    EXPECT_EQ(scene.mouseCursor(), rt::MouseCursor::automatic);
    // The knob is a button of its own spanning 150 to 250, so it is checked separately: left
    // enabled, it could still ask for the hand cursor.
    touch(TouchPhase::hover, 200, 50); // on the knob, disabled with the switch
    EXPECT_EQ(scene.mouseCursor(), rt::MouseCursor::automatic);
}
