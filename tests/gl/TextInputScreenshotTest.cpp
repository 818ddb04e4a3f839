// Native text inputs drawn over a GPU scene, held against their golden: a line on a classic stage
// with selected text and the caret at the selection's moving end (a fallback face for its
// Chinese), and, drawn alone, a centred bold box of two lines with the caret inside the second.
// With ORVANE_UPDATE_GOLDENS set, the capture becomes the new golden.
#include "runtime/classic/Stage.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Texture.h"
#include "runtime/native/TextInputSurface.h"
#include "runtime/native/TextInputView.h"
#include "screenshot/Capture.h"
#include "screenshot/GoldenCheck.h"
#include "testing/runtime/native/ScriptedTextInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

const std::filesystem::path kSource = ORVANE_SOURCE_ROOT;
constexpr double kSize = 256;

// A light field box under where the editor goes.
void fieldBox(rt::DisplayObjectContainer& canvas, const rt::NativeTextInput& input) {
    const rt::Rectangle& box = input.viewPort();
    auto field = canvas.addChild(std::make_shared<rt::Quad>(box.width + 8, box.height + 8, 0xF4F1E8));
    field->setPosition(box.x - 4, box.y - 4);
}

void showAt(rt::DisplayObjectContainer& canvas, const rt::BitmapData& picture, double x, double y) {
    auto image = canvas.addChild(std::make_shared<rt::Image>(rt::Texture::fromBitmapData(picture)));
    image->setPosition(x, y);
}

} // namespace

TEST(TextInputScreenshot, CaretAndSelectionOverTheScene) {
    screenshot::Capture capture(kSource / "tests/fixtures/screenshot");
    auto canvas = capture.scene().stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
    canvas->addChild(std::make_shared<rt::Quad>(kSize, kSize, 0x20283A));

    rt::ScriptedTextInput box(true);
    box.setViewPort(16, 96, 224, 120);
    box.setFontFamily("DejaVu Sans");
    box.setFontSize(22.6);
    box.setFontWeight("bold");
    box.setTextAlign("center");
    box.setColor(0x1040A0);
    box.assignFocus();
    box.type("Two lines");
    box.press(rt::NativeTextInput::kEnter);
    box.type("of text");
    box.press(rt::NativeTextInput::kLeft);
    box.press(rt::NativeTextInput::kLeft);
    fieldBox(*canvas, box);
    rt::TextInputSurface surface;
    ASSERT_TRUE(surface.update(box));
    showAt(*canvas, surface.bitmapData(), box.viewPort().x, box.viewPort().y);

    // The line on a classic stage, focused by a press on it.
    auto stage = std::make_shared<rt::classic::Stage>(static_cast<int>(kSize), static_cast<int>(kSize));
    auto line = std::make_shared<rt::ScriptedTextInput>();
    stage->addChild(std::make_shared<rt::TextInputView>(line));
    line->setViewPort(16, 32, 224, 32);
    line->setFontFamily("DejaVu Sans");
    line->setFontSize(18);
    line->setColor(0x202020);
    stage->mouseDown(100, 40);
    stage->mouseUp(100, 40);
    ASSERT_TRUE(line->hasFocus());
    // "Hello wörld 你好", "wörld" selected from its end backwards.
    line->type("Hello w\xC3\xB6rld \xE4\xBD\xA0\xE5\xA5\xBD");
    for (int i = 0; i < 3; ++i)
        line->press(rt::NativeTextInput::kLeft);
    for (int i = 0; i < 5; ++i)
        line->press(rt::NativeTextInput::kLeft, true);
    ASSERT_EQ(line->selectedText(), "w\xC3\xB6rld");
    fieldBox(*canvas, *line);
    showAt(*canvas, stage->snapshot(), 0, 0);

    const rt::BitmapData shot = *capture.scene().drawToBitmapData(*canvas);
    canvas->removeFromParent(true);
    const auto golden = kSource / "tests/golden";
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update("text_input", shot, golden);
        return;
    }
    const auto outcome = screenshot::GoldenCheck::check("text_input", shot, golden,
                                                        std::filesystem::current_path() / "screenshot-failures");
    EXPECT_TRUE(outcome.matches) << outcome.message << "\n  capture: " << outcome.capture.string()
                                 << "\n  diff: " << outcome.diff.string()
                                 << "\n  (ORVANE_UPDATE_GOLDENS=1 rewrites the golden once a change is meant)";
}
