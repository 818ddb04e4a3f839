/*
 * Exercises a button and its helpers by sending touches and native mouse events to a test stage,
 * then reading back state, colours, positions and click counts. Many cases concern the click
 * window: after a click the button is disabled until the handler's promise settles, within a lower
 * and an upper time bound. The fixture's loop supplies the time and is advanced by hand, so the
 * end of a window can be checked to the millisecond. Other cases cover what a state looks like,
 * with or without a background, and how icon, label and tag share the inner box. Secure clicks use
 * static members of the button class, so that case must restore them.
 */
#include "orvane/scene/controls/Button.h"
#include "orvane/log/Log.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/controls/ButtonBackgroundImage.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/display/SyncClickListener.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Quad.h"
#include "ui/UiTestSupport.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using orvane::Button;
using orvane::Deferred;
using orvane::Promise;
using rt::TouchPhase;

namespace {

// The button is built by a member initializer that runs before clicks gets its 0, so makeButton()
// must not count anything.
class ButtonTest : public ui_test::DisplayTest {
protected:
    // A 200 × 80 button with a quad background at (100, 100) on the stage.
    std::shared_ptr<Button> button = makeButton();
    int clicks = 0;

    // A further call puts another button on the same spot, later in the child order and therefore
    // above the first, so taps then reach the newest one.
    std::shared_ptr<Button> makeButton() {
        auto b = root().addChild(std::make_shared<Button>());
        b->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>());
        b->resize(200, 80);
        b->setPosition(100, 100);
        return b;
    }
    // The point (150, 130) lies inside the area from 100 to 300 across and 100 to 180 down that a
    // button from makeButton() covers.
    void tap() {
        touch(TouchPhase::began, 150, 130);
        touch(TouchPhase::ended, 150, 130);
    }
    // A texture of one colour.
    std::shared_ptr<rt::Texture> texture(double w, double h, std::uint32_t color) {
        return rt::Texture::fromBitmapData(
            rt::BitmapCodec::filled(static_cast<int>(w), static_cast<int>(h), color, 255), {}, nullptr, renderer);
    }
};

} // namespace

// The window ends when the handler's promise settles, but not before minMs and not after maxMs. A
// promise of 2000 ms gives 2000, one of 100 ms with a lower bound of 300 gives 300, and one that
// never settles is cut off at 5000. A handler without a promise, or with a rejected one, leaves
// the lower bound to decide: 500, or no window at all when it is 0.
TEST_F(ButtonTest, ClickWindowLasts) {
    Deferred<int> never;
    const struct {
        const char* name;
        int minMs, maxMs;
        // Takes the counter by reference and returns the actual handler, so the rows need no
        // access to the fixture. ClickHandler lets handlers with different return types share one
        // table.
        std::function<Button::ClickHandler(int&)> handler;
        double disabledMs; // 0: never disabled
    } cases[] = {
        {"no result", 500, 5000, [](int& n) { return [&n] { ++n; }; }, 500},
        {"a promise of 2 s", 500, 5000,
         [](int& n) {
             return [&n] {
                 ++n;
                 return Promise<void>::delay(Promise<void>::resolvedWith(), 2000);
             };
         },
         2000},
        {"a promise of a value that never settles", 500, 5000,
         [never](int& n) {
             return [&n, never] {
                 ++n;
                 return never.promise();
             };
         },
         5000},
        {"a value, lower bound 0", 0, 5000,
         [](int& n) {
             return [&n] {
                 ++n;
                 return 3;
             };
         },
         0},
        {"a promise of 100 ms, lower bound 300", 300, 5000,
         [](int& n) {
             return [&n] {
                 ++n;
                 return Promise<void>::delay(Promise<void>::resolvedWith(), 100);
             };
         },
         300},
        {"a rejected promise", 500, 5000,
         [](int& n) {
             return [&n] {
                 ++n;
                 return Promise<void>::rejectedWith(std::runtime_error("refused"));
             };
         },
         500},
    };
    for (const auto& c : cases) {
        clicks = 0;
        button->minClickDisabledTime = c.minMs;
        button->maxClickDisabledTime = c.maxMs;
        double clickedAt = 0;
        // The click time is noted inside the handler, because the window counts from there and not
        // from the start of tap(). The captured clickedAt lives for this round only; the next
        // round installs a new handler before it taps.
        button->click = [this, &clickedAt, inner = c.handler(clicks)] {
            clickedAt = loop.now();
            return inner();
        };
        tap();
        EXPECT_EQ(clicks, 1) << c.name;
        if (c.disabledMs == 0) {
            // Runs what is still queued, so that a disabling that came late would be noticed too.
            loop.flush();
            EXPECT_TRUE(button->enabled()) << c.name;
            EXPECT_EQ(button->state(), Button::STATE_UP) << c.name;
            continue;
        }
        EXPECT_FALSE(button->enabled()) << c.name;
        EXPECT_EQ(button->state(), Button::STATE_DISABLED) << c.name;
        tap(); // ignored while disabled
        EXPECT_EQ(clicks, 1) << c.name;
        // Stops 1 ms before the expected end, however much time the second tap took. A click at 40
        // with a window of 500 is first checked at 539, and the 2 ms below then reach 541.
        loop.advance(clickedAt + c.disabledMs - 1 - loop.now());
        EXPECT_FALSE(button->enabled()) << c.name;
        loop.advance(2);
        EXPECT_TRUE(button->enabled()) << c.name;
        EXPECT_EQ(button->state(), Button::STATE_UP) << c.name;
        EXPECT_FALSE(button->clickPromise().valid()) << c.name;
    }
}

// Disabling the button inside the handler is a lasting decision that the window must not undo. No
// window promise is left behind, and even 6000 ms later nothing has enabled the button again.
TEST_F(ButtonTest, AHandlerThatDisablesItsButtonKeepsItDisabled) {
    button->click = [this] { button->setEnabled(false); };
    tap();
    EXPECT_FALSE(button->clickPromise().valid());
    loop.advance(6000);
    EXPECT_FALSE(button->enabled());
}

// Assigning enabled during a window ends the window: the assigned value stands, clickPromise() is
// emptied and the promise handed out earlier is rejected. An upper bound of 0 means none, so in
// those rows neither time nor the handler's promise could have ended it.
TEST_F(ButtonTest, AnAssignmentInTheWindowStands) {
    const struct {
        const char* name;
        int maxMs;
        bool assigned;
    } cases[] = {
        {"false, upper bound on", 5000, false}, {"false, no upper bound", 0, false}, {"true, no upper bound", 0, true}};
    for (const auto& c : cases) {
        Deferred<void> never;
        auto b = makeButton();
        b->maxClickDisabledTime = c.maxMs;
        b->click = [never] { return never.promise(); };
        tap();
        ASSERT_FALSE(b->enabled()) << c.name;
        loop.advance(1000);
        // Has to be copied before the assignment, which empties clickPromise(); the outcome could
        // not be read afterwards.
        const Promise<void> window = b->clickPromise();
        b->setEnabled(c.assigned);
        EXPECT_EQ(b->enabled(), c.assigned) << c.name;
        EXPECT_FALSE(b->clickPromise().valid()) << c.name;
        // This is 11000 ms after the click and so beyond the bound of 5000. A timer that had
        // survived the assignment would have enabled the button by now.
        loop.advance(10000);
        EXPECT_EQ(b->enabled(), c.assigned) << c.name;
        EXPECT_TRUE(window.rejected()) << c.name;
        b->removeFromParent(true);
    }
}

// A handler that throws loses its say over the button: the setEnabled(false) it made before
// throwing does not last, whereas the same call in a handler that returns normally does.
TEST_F(ButtonTest, AThrowingHandlerIsLoggedAndTheButtonStaysUsable) {
    std::string logged;
    orvane::Log::setLogListener([&logged](const std::string& line) { logged += line; });
    // The return type is written out because a body without a return statement would be deduced as
    // void.
    button->click = [this]() -> int {
        button->setEnabled(false);
        throw std::runtime_error("handler broke");
    };
    tap();
    // Removed before the checks, since the listener refers to a local string that ends with this
    // test.
    orvane::Log::setLogListener(nullptr);
    EXPECT_TRUE(button->enabled());
    EXPECT_NE(logged.find("handler broke"), std::string::npos) << logged;
    EXPECT_FALSE(button->clickPromise().valid());
}

// Disposing of the button settles its open window by rejection, so code waiting on that promise is
// not left hanging.
TEST_F(ButtonTest, DisposeInTheWindowCancelsIt) {
    Deferred<void> never;
    button->click = [never] { return never.promise(); };
    tap();
    const Promise<void> window = button->clickPromise();
    button->removeFromParent(true);
    // Gives up the fixture's own reference as well, so the time below passes without the test
    // keeping the button alive.
    button.reset();
    loop.advance(6000);
    EXPECT_TRUE(window.rejected());
}

TEST_F(ButtonTest, TouchesDriveTheStates) {
    button->click = [this] { ++clicks; };
    // Otherwise the click further down would open a window, and the state read right after it
    // would be disabled instead of selected.
    button->minClickDisabledTime = 0;
    touch(TouchPhase::began, 150, 130);
    EXPECT_EQ(button->state(), Button::STATE_DOWN);
    // Ends outside after a drag: no click.
    touch(TouchPhase::moved, 150, 300);
    touch(TouchPhase::ended, 150, 300);
    EXPECT_EQ(button->state(), Button::STATE_UP);
    EXPECT_EQ(clicks, 0);

    // While pressed, a selected button shows down; the release returns it to selected and not to
    // up.
    button->setSelected(true);
    touch(TouchPhase::began, 150, 130);
    EXPECT_EQ(button->state(), Button::STATE_DOWN);
    touch(TouchPhase::ended, 150, 130);
    EXPECT_EQ(button->state(), Button::STATE_SELECTED);
    EXPECT_EQ(clicks, 1);

    button->setEnabled(false);
    touch(TouchPhase::began, 150, 130);
    EXPECT_EQ(button->state(), Button::STATE_DISABLED);
    touch(TouchPhase::ended, 150, 130);
    EXPECT_EQ(clicks, 1);
}

// Enabled and selected are two separate flags behind one shown state. Selecting a disabled button
// shows "selected" although it stays disabled, and deselecting it brings "disabled" back.
TEST_F(ButtonTest, EnabledAndSelectedStates) {
    Button b;
    // The steps share this one button and build on each other, so their order matters: "enable a
    // selected button" relies on the selection made three steps earlier.
    const struct {
        const char* step;
        std::function<void()> apply;
        const char* state;
    } steps[] = {
        {"select", [&] { b.setSelected(true); }, "selected"},
        {"disable a selected button", [&] { b.setEnabled(false); }, "disabled"},
        {"disable again", [&] { b.setEnabled(false); }, "disabled"},
        {"enable a selected button", [&] { b.setEnabled(true); }, "selected"},
        {"deselect", [&] { b.setSelected(false); }, "up"},
        {"disable", [&] { b.setEnabled(false); }, "disabled"},
        {"select a disabled button", [&] { b.setSelected(true); }, "selected"},
        {"deselect a disabled button", [&] { b.setSelected(false); }, "disabled"},
        {"enable", [&] { b.setEnabled(true); }, "up"},
    };
    for (const auto& s : steps) {
        s.apply();
        EXPECT_EQ(b.state(), s.state) << s.step;
    }
}

// Without a background the button fades itself as a whole. Once it has one, the background shows
// the state and the button's own alpha stays 1.
TEST_F(ButtonTest, AlphaShowsTheStateWithoutBackground) {
    Button b;
    const struct {
        const std::string& state;
        double alpha;
    } cases[] = {
        {Button::STATE_DISABLED, 0.3}, {Button::STATE_DOWN, 0.6}, {Button::STATE_SELECTED, 0.8}, {Button::STATE_UP, 1}};
    for (const auto& c : cases) {
        b.setState(c.state);
        EXPECT_DOUBLE_EQ(b.alpha(), c.alpha) << c.state;
    }
}

// A missing texture is replaced by the nearest one, darkened by a tint. Selected shares the down
// texture. Disabled falls back to down with 0x777777, or to up with 0x555555 if down is missing
// too. A state that has its own texture gets the neutral tint 0xFFFFFF.
TEST_F(ButtonTest, ImageBackgroundStandsInForMissingTextures) {
    auto up = texture(20, 20, 0xFF0000), down = texture(20, 20, 0x00FF00), grey = texture(20, 20, 0x808080);
    const struct {
        const char* name;
        bool withDown, withDisabled;
        const char* state;
        std::shared_ptr<rt::Texture> shown;
        std::uint32_t tint;
    } cases[] = {
        {"two textures", true, false, "up", up, 0xFFFFFF},
        {"two textures", true, false, "down", down, 0xFFFFFF},
        {"two textures", true, false, "selected", down, 0xFFFFFF},
        {"two textures", true, false, "disabled", down, 0x777777},
        {"up only", false, false, "down", up, 0x555555},
        {"up only", false, false, "selected", up, 0x555555},
        {"up only", false, false, "disabled", up, 0x555555},
        {"up only", false, false, "up", up, 0xFFFFFF},
        {"with a disabled texture", true, true, "disabled", grey, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        orvane::ButtonBackgroundImage bg(up, c.withDown ? down : nullptr, c.withDisabled ? grey : nullptr);
        // Six times the texture width, so a texture swap that reset the size to 20 would fail the
        // width check.
        bg.setWidth(120);
        bg.setState("down"); // from another state first
        bg.setState(c.state);
        EXPECT_EQ(bg.texture(), c.shown) << c.name << ' ' << c.state;
        EXPECT_EQ(bg.color(), c.tint) << c.name << ' ' << c.state;
        EXPECT_DOUBLE_EQ(bg.width(), 120) << c.name << ' ' << c.state;
    }
}

// Setting a part of the current state takes effect at once, without another setState(). A clone
// takes over the configured parts but begins in "up", whatever state its source is in.
TEST_F(ButtonTest, BackgroundSettersReapplyTheStateAndClonesStartUp) {
    auto up = texture(20, 20, 0xFF0000), down = texture(30, 10, 0x00FF00);
    orvane::ButtonBackgroundImage image(up);
    image.setState("selected");
    // Until here "selected" had to make do with the tinted up texture; the new one must replace it
    // and also clear the tint.
    image.setDown(down);
    EXPECT_EQ(image.texture(), down);
    EXPECT_EQ(image.color(), 0xFFFFFFu);
    auto copy = std::dynamic_pointer_cast<orvane::ButtonBackgroundImage>(image.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->state(), "up");
    EXPECT_EQ(copy->texture(), up);
    EXPECT_EQ(copy->down(), down);

    // The arguments are the colours for up, down, disabled and selected, in that order. An unknown
    // state such as "other" gets the disabled colour.
    orvane::ButtonBackgroundQuad quad(0x111111, 0x222222, 0x333333, 0x444444);
    const struct {
        const char* state;
        std::uint32_t color;
    } cases[] = {
        {"down", 0x222222}, {"selected", 0x444444}, {"disabled", 0x333333}, {"other", 0x333333}, {"up", 0x111111}};
    for (const auto& c : cases) {
        quad.setState(c.state);
        EXPECT_EQ(quad.color(), c.color) << c.state;
    }
    quad.setState("down");
    quad.setDown(0xABCDEF);
    EXPECT_EQ(quad.color(), 0xABCDEFu);
    auto quadCopy = std::dynamic_pointer_cast<orvane::ButtonBackgroundQuad>(quad.clone());
    EXPECT_EQ(quadCopy->color(), 0x111111u);
    EXPECT_EQ(quadCopy->down(), 0xABCDEFu);
}

// The icon takes the left end, the tag the right end, and the label fills the inner box between
// them. Parts are centred vertically between the paddings and then moved by offsetY.
TEST_F(ButtonTest, LayoutOfIconLabelAndTag) {
    auto b = std::make_shared<Button>();
    auto label = std::make_shared<orvane::Text>(50, 20, "OK");
    b->addLabel(label);
    b->addIcon(std::make_shared<rt::Quad>(30, 30));
    EXPECT_EQ(b->getChildIndex(b->icon().get()), 0); // below the label
    auto tag = std::make_shared<orvane::IconLabel>();
    tag->addIcon(std::make_shared<rt::Quad>(40, 16));
    b->addTag(tag);
    // The spacing is set ahead of resize(), so the layout done there already sees it.
    b->paddingL = 10;
    b->paddingR = 8;
    b->paddingT = 4;
    b->paddingB = 6;
    b->gap = 5;
    b->offsetY = 2;
    b->resize(200, 60);

    // The icon pushes the left edge inwards: padding 10 + icon 30 + gap 5 = 45. On the right only
    // the padding counts, 200 − 8 = 192, as the tag does not narrow the box.
    EXPECT_EQ(b->innerL(), 45);
    EXPECT_EQ(b->innerR(), 192);
    EXPECT_EQ(label->x(), 45);
    EXPECT_EQ(label->boxWidth(), 147);
    // The height between the paddings is 60 − 4 − 6 = 50, so a label 20 high gets (50 − 20) / 2 =
    // 15 above it, plus the top padding 4 and offsetY 2.
    EXPECT_EQ(label->y(), 4 + 15 + 2);
    EXPECT_EQ(b->icon()->x(), 10);
    EXPECT_EQ(b->icon()->y(), 4 + 10 + 2);
    EXPECT_EQ(tag->x(), 192 - 40);
    EXPECT_EQ(tag->y(), 4 + 17 + 2);

    // Explicit centring uses the full 200 × 60 and ignores the padding: (200 − 30) / 2 = 85 and
    // (60 − 30) / 2 = 15, plus the offsets.
    b->offsetX = 3;
    b->centerIcon();
    EXPECT_EQ(b->icon()->x(), 85 + 3);
    EXPECT_EQ(b->icon()->y(), 15 + 2);
    EXPECT_EQ(b->innerL(), 10); // out of the layout now
    b->centerTag();
    EXPECT_EQ(tag->x(), 80 + 3);
    EXPECT_EQ(tag->y(), 22 + 2);
    // As a label the tag fills the inner box, 192 − 10 = 182 wide, and loses its centred position.
    b->setTagAsLabel();
    EXPECT_EQ(tag->x(), 10);
    EXPECT_EQ(tag->w(), 182);

    b->alignRight = true;
    b->iconInLayout = true;
    b->iconOffsetX = 1;
    // A fresh button shows the mirrored layout with default spacing: 6 to the right edge, the icon
    // at 64, another 6 of gap, so the inner box ends at 58.
    auto plain = std::make_shared<Button>();
    plain->addIcon(std::make_shared<rt::Quad>(30, 30));
    plain->alignRight = true;
    plain->resize(100, 40);
    EXPECT_EQ(plain->icon()->x(), 100 - 6 - 30);
    EXPECT_EQ(plain->innerR(), 100 - 6 - 30 - 6);
}

// A 30 wide icon in a 4 wide button would make the inner width negative; both sizes stop at 1
// instead.
TEST_F(ButtonTest, InnerBoxNeverBelowOne) {
    Button b;
    b.addIcon(std::make_shared<rt::Quad>(30, 30));
    b.resize(4, 4);
    EXPECT_EQ(b.innerW(), 1);
    EXPECT_EQ(b.innerH(), 1);
}

// Reading a text without its part gives an empty result and not an empty string. Setting one does
// not create the label and is dropped; addLabelText() is the call that creates it.
TEST_F(ButtonTest, TextsWithoutLabelOrTag) {
    Button b;
    EXPECT_FALSE(b.textLabel());
    b.setTextLabel("ignored");
    EXPECT_FALSE(b.textLabel());
    EXPECT_FALSE(b.textTag());
    b.addLabelText("PLAY");
    EXPECT_EQ(b.textLabel(), "PLAY");
}

// The icon takes on the size of its new texture here, whereas the toggle button keeps its icon at
// the size first measured.
TEST_F(ButtonTest, IconTextureSwapResizesTheIcon) {
    Button b;
    b.addIconImage(texture(20, 20, 0xFF0000));
    auto bigger = texture(40, 24, 0x00FF00);
    b.setIconTexture(bigger);
    EXPECT_EQ(b.iconTexture(), bigger);
    EXPECT_EQ(b.iconImage()->width(), 40);
    EXPECT_EQ(b.iconImage()->height(), 24);
}

// Numbers are overwritten by copyTo(), but a background or text settings the source does not have
// leave the target's own in place.
TEST_F(ButtonTest, SettingsCopyKeepsWhatTheSourceLacks) {
    orvane::ButtonSettings source;
    source.setPadding(3);
    source.gap = 7;
    source.w = 90;
    orvane::ButtonSettings target;
    auto keep = std::make_shared<orvane::ButtonBackgroundQuad>();
    target.background = keep;
    target.textSettings = std::make_shared<orvane::TextSettings>("Block", 30);
    source.copyTo(target);
    EXPECT_EQ(target.paddingT, 3);
    EXPECT_EQ(target.gap, 7);
    EXPECT_EQ(target.w, 90);
    EXPECT_EQ(target.background, keep);
    EXPECT_EQ(target.textSettings->font(), "Block");

    source.background = std::make_shared<orvane::ButtonBackgroundQuad>(0x123456);
    source.textSettings = std::make_shared<orvane::TextSettings>("DejaVu Sans", 12);
    auto copy = source.clone();
    // The clone owns separate background and text settings, so changing them there does not alter
    // the source.
    EXPECT_NE(copy->background, source.background);
    EXPECT_NE(copy->textSettings, source.textSettings);
    EXPECT_EQ(copy->textSettings->font(), "DejaVu Sans");
    EXPECT_EQ(orvane::ButtonSettings().gap, 10);
    EXPECT_EQ(orvane::ButtonSettings().paddingL, 0);
}

// With secure clicks on, a button reacts to native mouse events and ignores touches; with them off
// it is the other way round. The count therefore rises by one per pair of tap() and nativeClick().
TEST_F(ButtonTest, SecureClicksComeOnlyFromTheNativeStageWhenSwitchedOn) {
    button->minClickDisabledTime = 0;
    button->click = [this] { ++clicks; };
    const auto nativeClick = [this] {
        native(rt::NativeMouseEvent::MOUSE_DOWN, 150, 130);
        native(rt::NativeMouseEvent::CLICK, 150, 130);
    };

    button->enableSecureClick(); // the switch is off: nothing changes
    EXPECT_FALSE(Button::syncClickListener);
    tap();
    nativeClick();
    EXPECT_EQ(clicks, 1);

    // The switch and the listener are static and would leak into later tests. A destructor resets
    // them even when the ASSERT below returns early.
    struct Restore {
        ~Restore() {
            if (Button::syncClickListener)
                Button::syncClickListener->dispose();
            Button::syncClickListener.reset();
            Button::secureClicksEnabled = false;
        }
    } restore;
    Button::secureClicksEnabled = true;
    button->enableSecureClick();
    ASSERT_TRUE(Button::syncClickListener);
    tap();
    EXPECT_EQ(clicks, 1);
    nativeClick();
    EXPECT_EQ(clicks, 2);

    // Only the tap counts again from here, which takes the total from 2 to 3.
    button->disableSecureClick();
    nativeClick();
    tap();
    EXPECT_EQ(clicks, 3);
}

// The tag grows with its text, so it has to be placed anew after a change for its right edge to
// stay on innerR().
TEST_F(ButtonTest, ANewTagTextKeepsTheTagAtTheRightEnd) {
    auto tag = std::make_shared<orvane::IconLabel>();
    auto price = std::make_shared<orvane::Text>(10, 20, "1");
    price->setAutoSizeH(true);
    tag->addLabel(price);
    button->addTag(tag);
    button->resize(200, 80);
    for (const char* text : {"120", "1 000 000"}) {
        button->setTextTag(text);
        EXPECT_EQ(button->textTag(), text);
        EXPECT_EQ(tag->x() + tag->w(), button->innerR()) << text;
    }
}

TEST_F(ButtonTest, HoveringAnEnabledButtonShowsTheHandCursor) {
    EXPECT_EQ(scene.mouseCursor(), rt::MouseCursor::automatic);
    touch(TouchPhase::hover, 150, 130);
    EXPECT_EQ(scene.mouseCursor(), rt::MouseCursor::button);
    touch(TouchPhase::hover, 20, 20); // off the button: it hears the hover end
    EXPECT_EQ(scene.mouseCursor(), rt::MouseCursor::automatic);
    button->setEnabled(false);
    touch(TouchPhase::hover, 150, 130);
    EXPECT_EQ(scene.mouseCursor(), rt::MouseCursor::automatic);
    button->setEnabled(true);
    // The hand is expected once a hover touch arrives after enabling; what the cursor shows before
    // that is not checked.
    touch(TouchPhase::hover, 160, 130);
    EXPECT_EQ(scene.mouseCursor(), rt::MouseCursor::button);
}

// Dimming multiplies the alpha a part already has, so an icon at 0.8 must come back as 0.8 and not
// as 1.
TEST_F(ButtonTest, ADisabledButtonDimsItsIconLabelAndTagAndRestoresThem) {
    auto icon = std::make_shared<rt::Quad>(20, 20);
    icon->setAlpha(0.8);
    button->addIcon(icon);
    button->addLabel(std::make_shared<orvane::Text>(50, 20, "Buy"));
    button->setEnabled(false);
    EXPECT_DOUBLE_EQ(icon->alpha(), 0.8 * Button::DISABLED_CONTENT_ALPHA);
    EXPECT_DOUBLE_EQ(button->label()->alpha(), Button::DISABLED_CONTENT_ALPHA);
    EXPECT_EQ(button->alpha(), 1); // the background shows the state
    // A part added while disabled is dimmed too, and everything comes back together.
    auto tag = std::make_shared<orvane::IconLabel>();
    button->addTag(tag);
    EXPECT_DOUBLE_EQ(tag->alpha(), Button::DISABLED_CONTENT_ALPHA);
    button->setSelected(true); // shows "selected" while staying disabled
    EXPECT_DOUBLE_EQ(icon->alpha(), 0.8);
    // Passes through the disabled look once more before enabling. If dimming were applied to an
    // already dimmed value, the icon would not return to 0.8.
    button->setSelected(false);
    button->setEnabled(true);
    EXPECT_DOUBLE_EQ(icon->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(button->label()->alpha(), 1);
    EXPECT_DOUBLE_EQ(tag->alpha(), 1);
}
