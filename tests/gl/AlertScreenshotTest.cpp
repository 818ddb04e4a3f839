// A confirm alert of the classic layer over a GPU scene, through the window's own classic view:
// held against its golden, and its dimmed screen keeping touches and presses from the scene.
// With ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "ClassicGLTest.h"
#include "ScreenshotFiles.h"
#include "common/PromiseOutcome.h"
#include "orvane/display/Alert.h"
#include "runtime/display/TouchEvent.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class AlertScreenshot : public gl_test::ClassicGLTest {
protected:
    void SetUp() override {
        ClassicGLTest::SetUp();
        // Design sizes: the window is small.
        orvane::UIContainer::resetForTesting();
        orvane::UIContainer::computeRatio(*classic, "PlugIn");
        // A board of coloured cells that counts the touches reaching it.
        auto board = stage.addChild(std::make_shared<rt::DisplayObjectContainer>());
        board->addChild(std::make_shared<rt::Quad>(stage.stageWidth(), stage.stageHeight(), 0x35507A));
        const std::uint32_t colors[] = {0xE04040, 0x40C060, 0x4080E0, 0xE0C040, 0xB050D0};
        const double pitch = stage.stageWidth() / 5.4;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 5; ++x) {
                auto cell =
                    board->addChild(std::make_shared<rt::Quad>(pitch * 0.9, pitch * 0.9, colors[(x + 2 * y) % 5]));
                cell->setPosition(pitch * (0.25 + x), pitch * (1 + y));
            }
        board->addEventListener(rt::Event::TOUCH, [this](rt::Event&) { ++gpuTouches; });
    }
    void TearDown() override {
        ClassicGLTest::TearDown();
        orvane::UIContainer::resetForTesting();
    }
    void frames(int n = 1) { loop.advance(n * 1000.0 / 60 + 0.001); }
    void finger(Uint32 type, double x, double y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = float(x / window.width());
        e.tfinger.y = float(y / window.height());
        window.handleEvent(e);
        frames();
    }
    void mouse(Uint32 type, int x, int y) {
        window.handleEvent(mouseButton(type, x, y));
        frames();
    }
    void tap(double x, double y) {
        finger(SDL_FINGERDOWN, x, y);
        finger(SDL_FINGERUP, x, y);
    }
};

} // namespace

TEST_F(AlertScreenshot, AConfirmAlertOverTheSceneTakesItsTouches) {
    // The scene answers touches before the alert.
    tap(20, 20);
    const int before = gpuTouches;
    ASSERT_GT(before, 0);

    auto alert = std::make_shared<orvane::Alert>(200, 170);
    alert->addTo(*classic);
    auto answer = testing_support::watch(alert->showConfirm(orvane::Markup("Leave the level? Your moves are lost."),
                                                            orvane::Markup("Quit"), "Leave", "Stay"));
    frames(30);

    const rt::BitmapData shot = read(stage);
    ASSERT_EQ(shot.width, std::uint32_t(window.width()));
    screenshot_assets::expectGolden("ui_confirm_alert", shot);

    // The dimmed screen over a cell, away from the dialog: nothing below hears the touch or press.
    tap(20, 20);
    finger(SDL_FINGERDOWN, 30, window.height() - 20.0);
    finger(SDL_FINGERMOTION, 60, window.height() - 30.0);
    finger(SDL_FINGERUP, 60, window.height() - 30.0);
    mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    mouse(SDL_MOUSEBUTTONUP, 20, 20);
    EXPECT_EQ(gpuTouches, before);
    EXPECT_FALSE(answer->settled());

    // "Stay", the second button, answers no once the alert has gone; then the scene hears again.
    const rt::Rectangle stay = alert->buttons[1]->getBounds(classic.get());
    tap(stay.x + stay.width / 2, stay.y + stay.height / 2);
    frames(30);
    ASSERT_TRUE(answer->value);
    EXPECT_FALSE(*answer->value);
    EXPECT_EQ(gpuTouches, before);
    tap(20, 20);
    EXPECT_GT(gpuTouches, before);
}
