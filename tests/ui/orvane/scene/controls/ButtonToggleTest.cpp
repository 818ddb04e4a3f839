/*
 * Checks a two-state button that swaps its icon and label text as it is ticked and unticked. A tap
 * flips the selection and raises both signals, even while the button is disabled, but runs the
 * click handler only when it is enabled. An assignment through setSelected() raises the changed
 * signal alone, and only if the value differs. The fixture counts the three kinds of notification
 * separately so that the tests can tell them apart.
 */
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <string>

using orvane::ButtonToggle;
using rt::TouchPhase;

namespace {

class ButtonToggleTest : public ui_test::DisplayTest {
protected:
    std::shared_ptr<rt::Texture> texture(int w, int h) {
        return rt::Texture::fromBitmapData(rt::BitmapCodec::filled(w, h, 0x808080, 255), {}, nullptr, renderer);
    }
    // Declaration order matters: both textures must exist before make() passes them to the toggle.
    // The counters below get their 0 after make(), so signals raised while it runs would not be
    // counted.
    std::shared_ptr<rt::Texture> unticked = texture(40, 40);
    std::shared_ptr<rt::Texture> ticked = texture(20, 20);
    std::shared_ptr<ButtonToggle> toggle = make();
    int changed = 0, toggled = 0, clicks = 0;

    std::shared_ptr<ButtonToggle> make() {
        auto t = root().addChild(std::make_shared<ButtonToggle>(unticked, ticked));
        t->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>());
        t->addLabel(std::make_shared<orvane::Text>(100, 30, "off"));
        t->resize(200, 60);
        t->signalChanged.add([this] { ++changed; });
        t->signalToggled.add([this] { ++toggled; });
        t->click = [this] { ++clicks; };
        return t;
    }
    void tap() {
        touch(TouchPhase::began, 50, 30);
        touch(TouchPhase::ended, 50, 30);
    }
};

} // namespace

// The ticked texture is 20 wide, yet the icon stays at 40, the width of the unticked one it
// started with.
TEST_F(ButtonToggleTest, TapFlipsSignalsAndClicks) {
    tap();
    EXPECT_TRUE(toggle->selected());
    EXPECT_EQ(toggle->iconTexture(), ticked);
    // The icon keeps the size it was measured at.
    EXPECT_DOUBLE_EQ(toggle->icon()->width(), 40);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(toggled, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonToggleTest, DisabledTapFlipsAndSignalsWithoutClick) {
    toggle->setEnabled(false);
    tap();
    EXPECT_TRUE(toggle->selected());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(toggled, 1);
    EXPECT_EQ(clicks, 0);
}

// The first tap opens the click window, which blocks a second click but not the flip, so the
// selection returns to unticked with a single click counted.
TEST_F(ButtonToggleTest, TapInsideClickWindowStillFlips) {
    tap();
    ASSERT_FALSE(toggle->enabled()); // the 500 ms window of the first click
    tap();
    EXPECT_FALSE(toggle->selected());
    EXPECT_EQ(toggled, 2);
    EXPECT_EQ(clicks, 1);
}

// A new toggle is unticked, so assigning false changes nothing. The signal for toggling stays
// silent throughout, since no tap is involved.
TEST_F(ButtonToggleTest, AssigningSameValueDispatchesNothing) {
    toggle->setSelected(false);
    EXPECT_EQ(changed, 0);
    toggle->setSelected(true);
    toggle->setSelected(true);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(toggled, 0);
}

// With one of the two texts empty the label is left alone in both states; swapping just one way
// would leave a wrong text after the next flip.
TEST_F(ButtonToggleTest, LabelTextsOnlyWhenBothSet) {
    const struct {
        const char* selected;
        const char* unselected;
        const char* shownSelected;
        const char* shownUnselected;
    } cases[] = {
        {"on", "off", "on", "off"},
        {"on", "", "off", "off"},
        {"", "off", "off", "off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + "/" + c.unselected);
        toggle->setTextLabel("off");
        toggle->textSelected = c.selected;
        toggle->textUnSelected = c.unselected;
        toggle->setSelected(true);
        EXPECT_EQ(toggle->textLabel(), c.shownSelected);
        toggle->setSelected(false);
        EXPECT_EQ(toggle->textLabel(), c.shownUnselected);
    }
}
