// The window's classic layer: pointer input reaches it first, what its listeners stop never
// reaches the GPU scene, and its picture is kept on top of the GPU stage.
#include "ClassicGLTest.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/StageView.h"
#include "runtime/display/TouchEvent.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

class ClassicLayer : public gl_test::ClassicGLTest {
protected:
    void SetUp() override {
        ClassicGLTest::SetUp();
        stage.addEventListener(rt::Event::TOUCH, [this](rt::Event&) { ++gpuTouches; });
    }
    void frame() { loop.advance(1000.0 / 60); }
    void press(int x, int y) {
        window.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
        frame();
        window.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, x, y));
        frame();
    }
};

} // namespace

TEST_F(ClassicLayer, AModalPanelKeepsPressesFromTheScene) {
    EXPECT_EQ(classic->stageWidth(), window.pixelWidth());
    press(20, 20);
    const int plain = gpuTouches;
    EXPECT_GT(plain, 0);
    // A panel over the top half that stops presses, as a dialog's overlay does.
    auto panel = classic->addChild(std::make_shared<rt::classic::Sprite>());
    panel->graphics().beginFill(0, 0.5);
    panel->graphics().drawRect(0, 0, window.pixelWidth(), window.pixelHeight() / 2);
    int clicks = 0;
    for (const auto* type : {&rt::classic::MouseEvent::MOUSE_DOWN, &rt::classic::MouseEvent::MOUSE_UP})
        panel->addEventListener(*type, [](rt::Event& e) { e.stopPropagation(); });
    panel->addEventListener(rt::classic::MouseEvent::CLICK, [&](rt::Event&) { ++clicks; });
    press(20, 20);
    EXPECT_EQ(gpuTouches, plain);
    EXPECT_EQ(clicks, 1);
    // Below the panel the scene is touched as before.
    press(20, window.height() - 10);
    EXPECT_GT(gpuTouches, plain);
    // The picture rides on the GPU stage's top child, even after others are added.
    stage.addChild(std::make_shared<rt::Quad>(10, 10, 0xFF0000));
    frame();
    const auto& top = stage.getChildAt(stage.numChildren() - 1);
    EXPECT_NE(dynamic_cast<rt::classic::StageView*>(top.get()), nullptr);
}
