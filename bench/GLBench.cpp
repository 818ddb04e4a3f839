// One frame of a board-sized scene: the cells and gems of a 9 × 12 board and 84 sparks over them,
// 300 images of the board atlas, drawn to the window by the GL renderer on an offscreen context.
// The baseline is the same frame on the recording renderer (traverse, transform, batch, no GPU).
// Both report their draw calls per frame; the GL one is also timed with the GPU's work finished.
#include "BenchLoop.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Image.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/gl/GLRenderer.h"
#include "runtime/platform/Window.h"
#include "screenshot/SceneAssets.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char* const kGems[] = {"gem_blue", "gem_red", "gem_green", "gem_yellow", "gem_purple", "gem_orange", "gem_cyan"};

void buildBoard(rt::Stage& stage, const screenshot::SceneAssets& assets) {
    auto board = stage.addChild(std::make_shared<rt::DisplayObjectContainer>());
    board->setPosition(0, 240);
    const double cell = 120;
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 9; ++col) {
            auto c = board->addChild(
                std::make_shared<rt::Image>(assets.region((row + col) % 2 ? "cell_dark" : "cell_light")));
            c->setPosition(col * cell + 2, row * cell + 2);
            c->setScale(116.0 / 52);
        }
    }
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 9; ++col) {
            auto g = board->addChild(std::make_shared<rt::Image>(assets.region(kGems[(row * 4 + col * 3) % 7])));
            g->alignPivot();
            g->setScale(2);
            g->setPosition(col * cell + cell / 2, row * cell + cell / 2);
        }
    }
    for (int i = 0; i < 84; ++i) {
        auto s = board->addChild(std::make_shared<rt::Image>(assets.region("spark")));
        s->alignPivot();
        s->setPosition((i * 37) % 9 * cell + 90, (i * 53) % 12 * cell + 30);
        s->setRotation(i * 0.3);
        s->setAlpha(0.5 + (i % 5) * 0.1);
    }
}

const char* const kAssets = ORVANE_SOURCE_ROOT "/tests/fixtures/screenshot";

void NullRendererBoardFrame(benchmark::State& state) {
    BenchLoop loop;
    auto renderer = std::make_shared<rt::NullRenderer>();
    rt::Scene scene(renderer);
    scene.setWindowSize(540, 960);
    screenshot::SceneAssets assets(kAssets, renderer);
    loop.flush();
    buildBoard(*scene.stage(), assets);
    for (auto _ : state)
        scene.render();
    state.counters["draw_calls"] = static_cast<double>(scene.lastDrawCount());
    state.counters["images"] = 300;
}

void GLRendererBoardFrame(benchmark::State& state, bool finish) {
    BenchLoop loop;
    rt::WindowOptions options;
    options.offscreen = true;
    rt::Window window(options);
    auto renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    rt::Scene scene(renderer);
    window.attach(&scene);
    screenshot::SceneAssets assets(kAssets, renderer);
    loop.flush();
    buildBoard(*scene.stage(), assets);
    for (auto _ : state) {
        scene.render();
        if (finish)
            glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(renderer->drawCallsLastFrame());
    state.counters["images"] = 300;
    state.SetLabel(renderer->deviceName());
}

void GLRendererBoardFrameSubmit(benchmark::State& state) {
    GLRendererBoardFrame(state, false);
}
void GLRendererBoardFrameFinished(benchmark::State& state) {
    GLRendererBoardFrame(state, true);
}

} // namespace

BENCHMARK(NullRendererBoardFrame);
BENCHMARK(GLRendererBoardFrameSubmit);
BENCHMARK(GLRendererBoardFrameFinished)->UseRealTime();
