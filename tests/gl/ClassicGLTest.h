// Shared set-up of the GL tests with a classic layer: the scene runs in the window with a classic
// stage over it, a count of the touches the GPU side hears, and a left mouse button event.
#pragma once

#include "GLTestSupport.h"
#include "runtime/classic/Stage.h"

#include <SDL2/SDL.h>

#include <memory>

namespace gl_test {

class ClassicGLTest : public GLTest {
protected:
    std::shared_ptr<rt::classic::Stage> classic = std::make_shared<rt::classic::Stage>();
    int gpuTouches = 0;

    void SetUp() override {
        window.attach(&scene);
        scene.start();
        window.setClassicStage(classic);
    }
    void TearDown() override { window.setClassicStage(nullptr); }

    static SDL_Event mouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
};

} // namespace gl_test
