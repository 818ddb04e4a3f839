/*
 * Drives a native text editor wrapped in a stage view and checks that editor and stage agree on
 * focus, input and redrawing. The fixture puts one view on a stage and turns the editor's change,
 * key-up and focus-out callbacks into strings in a shared log. The tests then act from either
 * side, through the stage's mouse, key and text calls or on the editor itself, and compare the
 * log, both focus states and the drawn pixels.
 */
#include "runtime/native/TextInputView.h"

#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/KeyboardEvent.h"
#include "testing/runtime/native/ScriptedTextInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An editor at (10, 20), 200 × 30, on a classic stage of 300 × 200, its events logged.
class TextInputOnStage : public ::testing::Test {
protected:
    TextInputOnStage() {
        editor->setFontFamily("DejaVu Sans");
        editor->setFontSize(16);
        // anyRed looks for this pure red, so the colour and that check must change together.
        editor->setColor(0xFF0000);
        editor->setViewPort(10, 20, 200, 30);
        editor->onChange.add([this] { log.push_back("change " + editor->text()); });
        editor->onKeyUp.add(
            [this](const rt::KeyboardEvent& e) { log.push_back("keyUp " + std::to_string(e.keyCode())); });
        editor->onFocusOut.add([this] { log.push_back("focusOut"); });
        stage->addChild(view);
    }

    std::shared_ptr<rt::classic::Stage> stage = std::make_shared<rt::classic::Stage>(300, 200);
    std::shared_ptr<rt::ScriptedTextInput> editor = std::make_shared<rt::ScriptedTextInput>();
    std::shared_ptr<rt::TextInputView> view = std::make_shared<rt::TextInputView>(editor);
    std::vector<std::string> log;
};

// Whether any pixel of the box is drawn at all, and whether any is mostly red.
bool anyRed(const rt::BitmapData& shot, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The low byte is read as red, the next as green and the top one as alpha: 0xFF0000FF
            // passes, while white, 0xFFFFFFFF, fails on its green of 255.
            const std::uint32_t p = shot.pixel(x, y);
            if ((p & 0xFF) > 128 && (p >> 24) > 128 && ((p >> 8) & 0xFF) < 64)
                return true;
        }
    return false;
}

} // namespace

TEST_F(TextInputOnStage, ThePressFocusesAndTheStageDeliversKeysAndText) {
    EXPECT_TRUE(stage->mouseDown(50, 35)) << "a press on the editor stays on the classic layer";
    stage->mouseUp(50, 35);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(stage->focus(), view.get());

    stage->textInput("h\xC3\xA9");
    // C3 A9 is one character in UTF-8, so a single backspace has to remove both bytes and leave
    // "h".
    rt::KeyboardEvent down(rt::KeyboardEvent::KEY_DOWN, rt::NativeTextInput::kBackspace, 0, false, false, false);
    stage->key(down);
    rt::KeyboardEvent up(rt::KeyboardEvent::KEY_UP, 13, 13, false, false, false);
    stage->key(up);
    EXPECT_EQ(log, (std::vector<std::string>{"change h\xC3\xA9", "change h", "keyUp 13"}));

    // A press elsewhere on the stage takes the focus away, and the editor reports it.
    stage->mouseDown(250, 150);
    EXPECT_FALSE(editor->hasFocus());
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(log.back(), "focusOut");
}

TEST_F(TextInputOnStage, FocusStaysOneBetweenEditorAndStage) {
    auto other = std::make_shared<rt::classic::Sprite>();
    stage->addChild(other);

    editor->assignFocus();
    EXPECT_EQ(stage->focus(), view.get()) << "focused by program, the stage follows";
    stage->setFocus(other.get());
    EXPECT_FALSE(editor->hasFocus());
    EXPECT_EQ(log, std::vector<std::string>{"focusOut"});

    editor->assignFocus();
    editor->dropFocus();
    EXPECT_EQ(stage->focus(), nullptr);

    // Taken off the stage while focused: the focus goes quietly.
    editor->assignFocus();
    // The focus losses above have already logged entries, so the log is emptied to show that
    // removal adds none.
    log.clear();
    view->removeFromParent();
    EXPECT_FALSE(editor->hasFocus());
    EXPECT_TRUE(log.empty());
}

TEST_F(TextInputOnStage, EditsRedrawTheStageAtTheViewport) {
    editor->assignFocus();
    // The snapshot leaves the stage unchanged, so the mark seen after typing comes from the edit.
    stage->snapshot();
    EXPECT_FALSE(stage->changed());
    editor->type("Wide");
    EXPECT_TRUE(stage->changed());
    const rt::BitmapData shot = stage->snapshot();
    // The viewport's far corner is 10 + 200 and 20 + 30; anyRed leaves out the end coordinates
    // themselves.
    EXPECT_TRUE(anyRed(shot, 10, 20, 210, 50));
    EXPECT_FALSE(anyRed(shot, 0, 0, 300, 20)) << "nothing is drawn outside the viewport";
    EXPECT_FALSE(anyRed(shot, 0, 50, 300, 200));
}
