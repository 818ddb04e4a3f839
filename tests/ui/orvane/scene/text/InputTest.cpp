/*
 * Checks a text field that shows its text on the stage and, while focused, hides that text behind
 * a native editor placed on an overlay stage. The tests swap the editor factory for one that makes
 * scripted editors, then type into, press keys on or unfocus the latest one. Edits travel from the
 * editor to the field and raise signals, while text set by the program goes the other way in
 * silence. The remaining tests cover the editor's scaling and position, the layout around the
 * cancel button and the cloning of settings.
 */
#include "orvane/scene/text/Input.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/InputTextField.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextArea.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "orvane/scene/text/renderers/TextFieldRendererNative.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Quad.h"
#include "testing/runtime/native/ScriptedTextInput.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <string>
#include <vector>

using orvane::Input;
using orvane::InputSettings;
using orvane::InputTextField;
using orvane::TextFieldRenderer;
using orvane::TextSettings;
using rt::TouchPhase;

namespace {

// The factory is a static shared by all tests, so the fixture replaces it for its own lifetime and
// puts the old one back in the destructor. The replacement captures this fixture and would
// otherwise be called after the fixture is gone.
class InputTest : public ui_test::DisplayTest {
protected:
    std::shared_ptr<rt::classic::Stage> overlay = std::make_shared<rt::classic::Stage>(1080, 1920);
    // The fixture only watches the editors; the code that asked for them owns them. editor() gives
    // the newest one, so it may be called only while that editor's field is alive.
    std::vector<std::weak_ptr<rt::ScriptedTextInput>> editors;
    std::vector<std::string> events;

    // Initialised before the constructor body runs, so it holds the factory from before the
    // replacement.
    TextFieldRenderer::EditorFactory previousFactory = TextFieldRenderer::editorFactory;

    InputTest() {
        TextFieldRenderer::editorFactory = [this](bool multiline) {
            auto e = std::make_shared<rt::ScriptedTextInput>(multiline);
            editors.push_back(e);
            return e;
        };
    }
    ~InputTest() override { TextFieldRenderer::editorFactory = previousFactory; }

    static std::shared_ptr<TextSettings> textSettings(int width, int height, double size = 40) {
        auto s = std::make_shared<TextSettings>("Arial", size, 0x000000);
        s->width = width;
        s->height = height;
        return s;
    }
    std::shared_ptr<InputSettings> inputSettings() {
        auto s = std::make_shared<InputSettings>();
        // A height of 0 leaves the height to the code under test; only the width is fixed.
        s->textSettings = textSettings(200, 0);
        return s;
    }
    rt::ScriptedTextInput& editor() { return *editors.back().lock(); }
    // A template, as it needs nothing but the three signals of its argument. The clear signal
    // belongs to Input and not to its field, so the test that needs it adds its own listener.
    template <class F> void record(F& field) {
        field.signalFocus.add([this] { events.push_back("focus"); });
        field.signalBlur.add([this] { events.push_back("blur"); });
        field.signalChange.add([this] { events.push_back("change"); });
    }
};

} // namespace

TEST_F(InputTest, NativeFontSizeFollowsTheSmallerScale) {
    // The editor cannot stretch its letters, so the font follows the smaller scale: 40 × 1.5 = 60
    // for scales of 1.5 and 2. The box follows each direction by itself: 200 × 1.5 = 300 and 50 ×
    // 2 = 100.
    const struct {
        double scaleX, scaleY;
        unsigned fontSize, width, height;
    } cases[] = {
        {2, 2, 80, 400, 100},
        {1.5, 2, 60, 300, 100},
    };
    for (const auto& c : cases) {
        auto holder = root().addChild(std::make_shared<rt::DisplayObjectContainer>());
        holder->setPosition(10, 20);
        holder->setScaleX(c.scaleX);
        holder->setScaleY(c.scaleY);
        auto field = holder->addChild(std::make_shared<InputTextField>(textSettings(200, 50)));
        EXPECT_DOUBLE_EQ(field->w(), 200);
        EXPECT_DOUBLE_EQ(field->h(), 50);
        field->focus();
        EXPECT_EQ(editor().fontSize(), c.fontSize);
        EXPECT_DOUBLE_EQ(editor().viewPort().x, 10);
        EXPECT_DOUBLE_EQ(editor().viewPort().y, 16); // 4 pixels above the computed top
        EXPECT_DOUBLE_EQ(editor().viewPort().width, c.width);
        EXPECT_DOUBLE_EQ(editor().viewPort().height, c.height);
        // Blurring takes the editor off the overlay before its field leaves the stage, so the next
        // case starts with a clean overlay.
        field->blur();
        holder->removeFromParent();
    }
}

TEST_F(InputTest, NativeEditorTakesTheRecordsStyle) {
    const auto previous = InputTextField::RENDERER_CLASS;
    // The renderer is chosen while the field is constructed, so this static is set just for that
    // line and restored straight after it.
    InputTextField::RENDERER_CLASS = [] { return std::make_unique<orvane::TextFieldRendererNative>(); };
    auto settings = std::make_shared<TextSettings>("dejavu", 30.7, 0x336699, true, "right");
    settings->width = 200;
    settings->height = 40;
    auto field = std::make_shared<InputTextField>(settings, false, true);
    InputTextField::RENDERER_CLASS = previous;
    EXPECT_EQ(editor().color(), 0x336699u);
    EXPECT_EQ(editor().fontFamily(), "dejavu");
    // The editor takes whole sizes, and the fraction is cut off: 30.7 becomes 30, not 31.
    EXPECT_EQ(editor().fontSize(), 30u);
    EXPECT_EQ(editor().fontWeight(), "bold");
    EXPECT_EQ(editor().textAlign(), "right");
    EXPECT_EQ(editor().keyboardType(), "default");
    EXPECT_EQ(editor().clearButtonMode(), "never");
    EXPECT_FALSE(field->textFieldRenderer().embedFonts());
    field->textFieldRenderer().setMaxChars(25);
    EXPECT_EQ(editor().maxChars(), 25u);
}

TEST_F(InputTest, FocusPutsEditorOnOverlayAndBlurTakesItOff) {
    auto field = root().addChild(std::make_shared<InputTextField>(textSettings(200, 50)));
    record(*field);
    field->focus();
    EXPECT_TRUE(field->hasFocus());
    // The swap of stage text and editor happens within focus(), while the editor gets the keyboard
    // focus only later. In between, the field counts as focused although its editor does not.
    EXPECT_TRUE(field->textFieldRenderer().isAdded());
    EXPECT_FALSE(field->textField()->visible());
    EXPECT_FALSE(editor().hasFocus()); // handed over 100 ms later
    loop.advance(100);
    EXPECT_TRUE(editor().hasFocus());
    field->blur();
    EXPECT_FALSE(field->textFieldRenderer().isAdded());
    EXPECT_TRUE(field->textField()->visible());
    // One signal each: neither the late handover to the editor nor its removal raises a second
    // one.
    EXPECT_EQ(events, (std::vector<std::string>{"focus", "blur"}));
}

// blur() does not check whether the field had the focus, so a listener may get a blur with no
// focus before it.
TEST_F(InputTest, BlurWithoutFocusStillSignals) {
    auto field = root().addChild(std::make_shared<InputTextField>(textSettings(200, 50)));
    record(*field);
    field->blur();
    EXPECT_EQ(events, (std::vector<std::string>{"blur"}));
}

TEST_F(InputTest, TypingCopiesTextAndRunsPlaceholderRule) {
    auto field = root().addChild(std::make_shared<InputTextField>(textSettings(200, 50)));
    field->setPlaceHolder("Name");
    EXPECT_TRUE(field->textFieldPlaceholder()->visible());
    EXPECT_DOUBLE_EQ(field->textFieldPlaceholder()->alpha(), 0.6);
    record(*field);
    field->focus();
    // Lets the delayed handover happen, so that the editor has the focus before it is typed into.
    loop.advance(100);
    // Focus alone leaves the placeholder in place; it goes with the first character and comes back
    // when the text is empty again.
    EXPECT_TRUE(field->textFieldPlaceholder()->visible());
    editor().type("a");
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(field->textField()->text(), "a");
    EXPECT_FALSE(field->textFieldPlaceholder()->visible());
    editor().press(rt::NativeTextInput::kBackspace);
    EXPECT_TRUE(field->textFieldPlaceholder()->visible());
    EXPECT_EQ(events, (std::vector<std::string>{"focus", "change", "change"}));
    ASSERT_TRUE(field->keyEvent);
    EXPECT_EQ(field->keyEvent->keyCode(), rt::NativeTextInput::kBackspace);
    // The editor losing the focus blurs the field.
    editor().loseFocus();
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(InputTest, ProgramTextSignalsNothing) {
    auto input = root().addChild(std::make_shared<Input>(inputSettings()));
    auto cancel = std::make_shared<orvane::Button>();
    cancel->resize(50, 50);
    input->addCancel(cancel);
    input->setPlaceHolder("Search");
    // Recording covers both setText() calls below, and neither may add an event: signals stand for
    // what the user does.
    record(*input->inputText());
    input->setText("abc");
    EXPECT_EQ(editor().text(), "abc");
    EXPECT_EQ(input->inputText()->textField()->text(), "abc");
    EXPECT_FALSE(input->inputText()->textFieldPlaceholder()->visible());
    // The cancel button follows the text: shown while there is something to clear, hidden when the
    // text is empty.
    EXPECT_TRUE(cancel->visible());
    input->setText("");
    EXPECT_FALSE(cancel->visible());
    EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, ClearEmptiesFocusesAndSignalsChangeThenClear) {
    auto input = root().addChild(std::make_shared<Input>(inputSettings()));
    auto cancel = std::make_shared<orvane::Button>();
    cancel->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>());
    cancel->resize(50, 50);
    input->addCancel(cancel);
    input->resize(400, 80);
    // The button is shown only while there is text, so without this line the tap would find
    // nothing to press.
    input->setText("abc");
    record(*input->inputText());
    input->signalClear.add([this] { events.push_back("clear"); });
    // The button is 50 wide at the right end of a 400-wide input, so x = 375 hits it, and y = 40
    // is half the height.
    touch(TouchPhase::began, 375, 40);
    touch(TouchPhase::ended, 375, 40);
    EXPECT_EQ(input->text(), "");
    EXPECT_TRUE(input->inputText()->hasFocus());
    EXPECT_FALSE(cancel->visible());
    // The order is part of the contract: the field takes the focus, then reports the emptied text,
    // and signalClear comes last. Unlike setText(""), clearing counts as a change by the user.
    EXPECT_EQ(events, (std::vector<std::string>{"focus", "change", "clear"}));
}

TEST_F(InputTest, StageResizeMovesFocusedEditor) {
    auto field = root().addChild(std::make_shared<InputTextField>(textSettings(200, 50)));
    field->focus();
    // The field moves while its editor is already up. The overlay's resize then computes the place
    // again from the field's current position, 400 - 4 = 396 from the top.
    field->setPosition(300, 400);
    overlay->resize(1000, 1800);
    EXPECT_DOUBLE_EQ(editor().viewPort().x, 300);
    EXPECT_DOUBLE_EQ(editor().viewPort().y, 396);
}

TEST_F(InputTest, InputLayout) {
    const struct {
        bool cancel;
        // With the button, the field gets 400 - 50 - 2 (gap) - 2 (left padding) = 346 and the
        // button starts at 400 - 50 = 350. Without it the gap drops out as well: 400 - 2 = 398.
        double fieldX, fieldW, cancelX;
    } cases[] = {{true, 2, 346, 350}, {false, 2, 398, 0}};
    for (const auto& c : cases) {
        auto s = inputSettings();
        s->setPadding(2);
        // setPadding() sets all four sides, so the right side is changed after it.
        s->paddingR = 0;
        s->gap = 2;
        auto input = std::make_shared<Input>(s);
        std::shared_ptr<orvane::Button> cancel;
        if (c.cancel) {
            cancel = std::make_shared<orvane::Button>();
            cancel->resize(50, 40);
            input->addCancel(cancel);
        }
        input->resize(400, 80);
        EXPECT_DOUBLE_EQ(input->inputText()->x(), c.fieldX);
        EXPECT_DOUBLE_EQ(input->inputText()->w(), c.fieldW);
        // The field runs from 20 down to the input's lower edge, 20 + 60 = 80. The 40-high button
        // is centred: (80 - 40) / 2 = 20.
        EXPECT_DOUBLE_EQ(input->inputText()->y(), 20);
        EXPECT_DOUBLE_EQ(input->inputText()->h(), 60);
        if (cancel) {
            EXPECT_DOUBLE_EQ(cancel->x(), c.cancelX);
            EXPECT_DOUBLE_EQ(cancel->y(), 20);
        }
    }
    auto s = inputSettings();
    s->setPadding(2);
    auto area = std::make_shared<orvane::TextArea>(s);
    area->resize(300, 200);
    EXPECT_DOUBLE_EQ(area->inputText()->y(), 2);
    // A text area fills the height between its paddings: 200 - 2 - 2 = 196.
    EXPECT_DOUBLE_EQ(area->inputText()->h(), 196);
    EXPECT_TRUE(editor().multiline());
}

TEST(InputSettingsTest, CloneClonesTextSettings) {
    InputSettings s;
    s.textSettings = std::make_shared<TextSettings>();
    s.setPadding(3);
    s.cancelCentered = false;
    const auto c = s.clone();
    // The text settings are copied as an object of their own and not shared through the pointer.
    EXPECT_NE(c->textSettings, s.textSettings);
    EXPECT_EQ(c->paddingB, 3);
    EXPECT_FALSE(c->cancelCentered);
}
