// The shell screens' fixture: the test game in English with the language file of the content, on a
// started headless display of 1080 × 1920 with the UI host's scene set up; taps, keys and frames
// on the manual clock.
#pragma once

#include "orvane/scene/text/InputTextField.h"
#include "shell/support/ShellTest.h"
#include "shellui/support/TestUi.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace shellui_testing {

class ShellUiTest : public shell_testing::ShellTest {
protected:
    static constexpr double kFrameMs = 1000.0 / 60;

    ShellUiTest();
    ~ShellUiTest() override;

    orvane::MiniGameTheme& theme() { return *ui->theme(); }
    // A tap at the centre of the object, in stage coordinates.
    void tap(const rt::DisplayObject& object);
    void tapAt(double x, double y);
    // A key-up on the display's stage.
    void keyUp(unsigned keyCode, bool ctrl, bool alt);
    void pressBack();
    // Milliseconds of the manual clock, frames and queued work included.
    void advance(double ms) { loop.advance(ms); }

    std::shared_ptr<UiGame> uiGame;
    TestUi* ui = nullptr;

private:
    orvane::InputTextField::RendererFactory renderer_;
};

} // namespace shellui_testing
