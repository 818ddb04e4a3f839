/*
 * Drives a text editor by script, with typed text, key presses, clicks, drags and pastes, and
 * checks what it reports and where it places things. The fixture turns the change, key-up and
 * focus-out events into one ordered log, which tests clear to look at a single step. Indexes count
 * code points, not bytes. Typing has an effect only after assignFocus, while setText works without
 * it and logs nothing. Layout bounds are relative to the view, caret rectangles and mouse points
 * to the stage.
 */
#include "testing/runtime/native/ScriptedTextInput.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using rt::NativeTextInput;
using rt::ScriptedTextInput;

namespace {

// An editor 200 × 30 at (10, 20) of the stage, with every event it reports written to a log.
class TextInputSession : public ::testing::Test {
protected:
    explicit TextInputSession(bool multiline = false) : input(multiline) {
        input.setFontFamily("DejaVu Sans");
        input.setFontSize(16);
        input.setViewPort(10, 20, 200, 30);
        input.onChange.add([this] { log.push_back("change " + input.text()); });
        input.onKeyUp.add(
            [this](const rt::KeyboardEvent& e) { log.push_back("keyUp " + std::to_string(e.keyCode())); });
        input.onFocusOut.add([this] { log.push_back("focusOut"); });
    }

    // Each entry holds the whole text after a change, not the piece typed. The prefix "change " is
    // seven characters, which substr cuts off.
    std::vector<std::string> changes() const {
        std::vector<std::string> out;
        for (const auto& entry : log)
            if (entry.rfind("change ", 0) == 0)
                out.push_back(entry.substr(7));
        return out;
    }

    ScriptedTextInput input;
    std::vector<std::string> log;
};

class MultilineSession : public TextInputSession {
protected:
    // Runs after the base constructor has set its own view, so this larger one, at the stage's
    // origin, holds.
    MultilineSession() : TextInputSession(true) { input.setViewPort(0, 0, 300, 200); }
};

} // namespace

TEST_F(TextInputSession, TypingReportsEachChangeAndKeyUpOnlyWhileFocused) {
    input.type("lost");
    EXPECT_EQ(input.text(), "");
    EXPECT_TRUE(log.empty());

    input.assignFocus();
    ASSERT_FALSE(input.calls().empty());
    EXPECT_EQ(input.calls().front(), "startTextInput");
    // rfind at 0 tests the prefix. The caret of an empty, left-aligned editor stands at the view's
    // left edge, 10.
    EXPECT_EQ(input.calls().back().rfind("imeRectangle 10 ", 0), 0u) << input.calls().back();

    input.type("Hé");
    EXPECT_EQ(input.text(), "H\xC3\xA9");
    EXPECT_EQ(input.caretIndex(), 2u);
    // A character is reported as a change first, then as a key release. H has key code 72; é
    // reports 0.
    EXPECT_EQ(log, (std::vector<std::string>{"change H", "keyUp 72", "change H\xC3\xA9", "keyUp 0"}));
}

TEST_F(TextInputSession, BackspaceAndDeleteRemoveWholeCharacters) {
    input.assignFocus();
    // a, é (2 bytes), € (3 bytes), 😀 (4 bytes), then e with a combining acute accent.
    input.type("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
               "e\xCC\x81");
    // Six code points though only five characters are seen: the accent counts by itself in length,
    // but Backspace below takes it together with its e.
    ASSERT_EQ(input.length(), 6u);
    log.clear();
    for (int i = 0; i < 5; ++i)
        input.press(NativeTextInput::kBackspace);
    EXPECT_EQ(changes(), (std::vector<std::string>{"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "a\xC3\xA9\xE2\x82\xAC",
                                                   "a\xC3\xA9", "a", ""}));
    input.press(NativeTextInput::kBackspace);
    EXPECT_EQ(changes().size(), 5u) << "nothing left to delete, nothing changed";

    input.type("x\xE2\x82\xAC"
               "e\xCC\x81y");
    input.press(NativeTextInput::kHome);
    input.press(NativeTextInput::kRight);
    input.press(NativeTextInput::kDelete);
    // Home and Right put the caret after x, so Delete takes all three bytes of the € ahead of it.
    EXPECT_EQ(input.text(), "xe\xCC\x81y");
    input.press(NativeTextInput::kDelete);
    EXPECT_EQ(input.text(), "xy") << "the accent goes with its letter";
    input.press(NativeTextInput::kEnd);
    input.press(NativeTextInput::kLeft);
    EXPECT_EQ(input.caretIndex(), 1u);
}

TEST_F(TextInputSession, MaxCharsCountsCodePoints) {
    struct Case {
        unsigned max;
        const char* typed;
        const char* kept;
        int keys;
    };
    const Case cases[] = {
        {5, "abcdefg", "abcde", 7},
        // Three code points of three bytes each kept out of four.
        {3, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\xBC\xA2", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 4},
        {0, "abcdefg", "abcdefg", 7},
    };
    for (const Case& c : cases) {
        // A new editor for each row, so neither text nor limit carries over. A limit of 0 means no
        // limit: all seven letters are kept.
        ScriptedTextInput field;
        field.setFontFamily("DejaVu Sans");
        field.setViewPort(0, 0, 300, 30);
        field.setMaxChars(c.max);
        int changed = 0, keyUps = 0;
        field.onChange.add([&] { ++changed; });
        field.onKeyUp.add([&](const rt::KeyboardEvent&) { ++keyUps; });
        field.assignFocus();
        field.type(c.typed);
        EXPECT_EQ(field.text(), c.kept) << c.max;
        EXPECT_EQ(changed, static_cast<int>(field.length())) << "a refused character is no change";
        EXPECT_EQ(keyUps, c.keys) << "every key still reports its release";
    }

    // A paste over a selection gets the room the selection leaves.
    input.setMaxChars(5);
    input.setText("abcde");
    input.assignFocus();
    input.selectRange(1, 3);
    input.paste("XYZW");
    // Taking out the two selected characters, b and c, leaves three, so there is room for 5 - 3 =
    // 2: XY goes in and ZW is dropped. The caret ends at 1 + 2 = 3.
    EXPECT_EQ(input.text(), "aXYde");
    EXPECT_EQ(input.caretIndex(), 3u);
}

TEST_F(TextInputSession, EnterReleasesKeyCode13AndEditsOnlyAMultilineEditor) {
    input.assignFocus();
    input.type("ok");
    log.clear();
    input.press(NativeTextInput::kEnter);
    EXPECT_EQ(log, std::vector<std::string>{"keyUp 13"});
    EXPECT_EQ(input.text(), "ok");

    ScriptedTextInput box(true);
    box.setViewPort(0, 0, 300, 100);
    std::vector<unsigned> released;
    int changed = 0;
    box.onKeyUp.add([&](const rt::KeyboardEvent& e) { released.push_back(e.keyCode()); });
    box.onChange.add([&] { ++changed; });
    box.assignFocus();
    box.type("a");
    box.press(NativeTextInput::kEnter);
    box.type("b");
    EXPECT_EQ(box.text(), "a\nb");
    EXPECT_EQ(changed, 3);
    // Letters report the code of their capital: 65 for a, 66 for b.
    EXPECT_EQ(released, (std::vector<unsigned>{65, 13, 66}));
}

TEST_F(TextInputSession, FocusOutComesFromTheUserOrAnotherEditorOnly) {
    input.loseFocus();
    EXPECT_TRUE(log.empty()) << "no focus, nothing lost";

    input.assignFocus();
    // The view covers x 10 to 210 and y 20 to 50: this point is inside, (5, 5) below is outside.
    input.click(100, 35);
    EXPECT_TRUE(input.hasFocus()) << "a press on the editor keeps the focus";
    input.click(5, 5);
    EXPECT_FALSE(input.hasFocus());
    EXPECT_EQ(log, std::vector<std::string>{"focusOut"});
    EXPECT_EQ(input.calls().back(), "stopTextInput");
    input.type("x");
    EXPECT_EQ(input.text(), "");

    ScriptedTextInput other;
    input.assignFocus();
    // One editor has the focus at a time, so this takes it from input, which logs its second
    // focusOut.
    other.assignFocus();
    EXPECT_EQ(NativeTextInput::focused(), &other);
    EXPECT_EQ(log, (std::vector<std::string>{"focusOut", "focusOut"}));

    input.assignFocus();
    log.clear();
    input.dropFocus();
    EXPECT_FALSE(input.hasFocus());
    EXPECT_TRUE(log.empty()) << "taking the editor away reports nothing";
}

TEST_F(TextInputSession, PasteCopyAndCutGoThroughTheClipboard) {
    input.setText("hello world");
    EXPECT_TRUE(log.empty()) << "text set by program is no change";
    input.assignFocus();
    input.selectRange(6, 11);
    // The last two arguments of press are shift and the modifier for shortcuts.
    input.press(NativeTextInput::kC, false, true);
    EXPECT_EQ(input.clipboard(), "world");

    // Line breaks become spaces on a single line; control characters are left out.
    input.paste("there\r\nmy\x07 friend");
    // The pair \r\n becomes one space, not two, and the control character 0x07 vanishes.
    EXPECT_EQ(input.text(), "hello there my friend");
    // A paste is one change, however many characters it brings in.
    EXPECT_EQ(changes(), std::vector<std::string>{"hello there my friend"});

    input.press(NativeTextInput::kLeft, true, false);
    input.press(NativeTextInput::kLeft, true, false);
    input.press(NativeTextInput::kX, false, true);
    EXPECT_EQ(input.clipboard(), "nd");
    EXPECT_EQ(input.text(), "hello there my frie");

    input.setEditable(false);
    input.paste("more");
    input.press(NativeTextInput::kBackspace);
    EXPECT_EQ(input.text(), "hello there my frie");
    input.press(NativeTextInput::kA, false, true);
    input.press(NativeTextInput::kC, false, true);
    EXPECT_EQ(input.clipboard(), "hello there my frie") << "a read-only editor still copies";
}

TEST_F(TextInputSession, TypingReplacesTheSelectionMadeByKeysOrMouse) {
    input.assignFocus();
    input.type("abcd");
    input.press(NativeTextInput::kLeft, true);
    input.press(NativeTextInput::kLeft, true);
    EXPECT_EQ(input.selectedText(), "cd");
    // Shift with Left moved the caret from 4 to 2; the anchor stays where the selection began.
    EXPECT_EQ(input.anchorIndex(), 4u);
    input.type("X");
    EXPECT_EQ(input.text(), "abX");

    // A plain arrow collapses the selection to its side.
    input.press(NativeTextInput::kA, false, true);
    input.press(NativeTextInput::kLeft);
    // The caret goes to the selection's start, 0, rather than one step from where it stood.
    EXPECT_EQ(input.caretIndex(), 0u);
    EXPECT_EQ(input.selectedText(), "");

    // Dragging across the whole line selects it all, wherever the text lies.
    input.drag(11, 35, 209, 35);
    // The drag ran from one unit inside the left edge to one inside the right, past the end of the
    // text.
    EXPECT_EQ(input.selectedText(), "abX");
    input.type("\xC3\xBC");
    EXPECT_EQ(input.text(), "\xC3\xBC");
    EXPECT_EQ(changes().back(), "\xC3\xBC");

    // A shift-click extends from the caret to the point.
    input.setText("wide words");
    input.selectRange(0, 0);
    input.click(209, 35, true);
    EXPECT_EQ(input.selectedText(), "wide words");
}

TEST_F(TextInputSession, SettingsShapeTheLayout) {
    input.setFontSize(40.7);
    // The fraction is dropped, not rounded: 40.7 gives 40.
    EXPECT_EQ(input.fontSize(), 40u);
    input.setText("abc");
    EXPECT_DOUBLE_EQ(input.layout().fontSize(), 40);
    EXPECT_THROW(input.setFontSize(-1), std::logic_error);
    EXPECT_EQ(input.fontSize(), 40u);

    input.setFontSize(16);
    const double width = input.layout().textBounds().width;
    ASSERT_GT(width, 10);
    struct Case {
        const char* align;
        double left;
    };
    // Offsets are within the 200 wide view. For a width of 30, center would give 85 and right 170.
    for (const Case& c : {Case{"left", 0}, Case{"center", (200 - width) / 2}, Case{"right", 200 - width}}) {
        input.setTextAlign(c.align);
        EXPECT_EQ(input.textAlign(), c.align);
        EXPECT_NEAR(input.layout().textBounds().x, c.left, 1e-6) << c.align;
    }
    input.setText("");
    // Still right-aligned from the loop's last row.
    EXPECT_EQ(input.caretRectangle().x, 10 + 200 - input.caretRectangle().width) << "right-aligned caret at the edge";

    input.setText("abc");
    input.setFontWeight("bold");
    EXPECT_GT(input.layout().textBounds().width, width);
    EXPECT_THROW(input.setFontWeight("heavy"), std::logic_error);
    EXPECT_THROW(input.setTextAlign("justify"), std::logic_error);
}

TEST_F(TextInputSession, ALongLineScrollsToKeepTheCaretInside) {
    input.setTextAlign("center");
    input.assignFocus();
    input.type("a long line that cannot fit in two hundred pixels at all");
    const rt::Rectangle caret = input.caretRectangle();
    EXPECT_LE(caret.right(), 210);
    EXPECT_GE(caret.x, 10);
    // Centring a line of width 400 would put its left at (200 - 400) / 2 = -100 and lose its
    // beginning; a line wider than the view starts at 0 instead.
    EXPECT_NEAR(input.layout().textBounds().x, 0, 1e-6) << "an overflowing line starts at the left";
    input.press(NativeTextInput::kHome);
    // Home scrolls back, so the caret stands at the view's left edge and the first index lies
    // under x 11.
    EXPECT_EQ(input.caretRectangle().x, 10);
    EXPECT_EQ(input.indexAt(11, 35), 0u);
}

TEST_F(MultilineSession, ArrowsAndHomeEndFollowTheLines) {
    input.assignFocus();
    input.type("first");
    input.press(NativeTextInput::kEnter);
    input.type("second line");
    input.press(NativeTextInput::kUp);
    EXPECT_EQ(input.caretIndex(), 5u) << "above the end of a longer line: the end of the first";
    input.press(NativeTextInput::kHome);
    EXPECT_EQ(input.caretIndex(), 0u);
    input.press(NativeTextInput::kDown, true);
    // The first line's text ends at index 5, where the break stands, so the second line starts at
    // 6.
    EXPECT_EQ(input.caretIndex(), 6u);
    input.press(NativeTextInput::kEnd, true);
    EXPECT_EQ(input.selectedText(), "first\nsecond line");
    // One rectangle for each of the two lines the selection touches.
    EXPECT_EQ(input.selectionRectangles().size(), 2u);
    EXPECT_GT(input.caretRectangle().y, 0);
}
