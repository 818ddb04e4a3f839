// One frame of a stage holding N images from one atlas, drawn through the recording renderer:
// the draw calls it takes are reported beside the time. The baseline transforms the same number
// of quads' vertices by a matrix each into one reused buffer, the least work a frame must do.
#include "BenchLoop.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Image.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextureAtlas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

void BaselineTransformQuads(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<rt::Matrix> matrices(n);
    for (std::size_t i = 0; i < n; ++i)
        matrices[i] = rt::Matrix::rotation(i * 0.01).then(rt::Matrix::translation(i % 30 * 36.0, i / 30 * 36.0));
    std::vector<rt::DrawVertex> out;
    out.reserve(n * 4);
    const float xs[4] = {0, 32, 0, 32}, ys[4] = {0, 0, 32, 32};
    for (auto _ : state) {
        out.clear();
        for (const rt::Matrix& m : matrices) {
            for (int k = 0; k < 4; ++k) {
                out.push_back(rt::DrawVertex{static_cast<float>(m.a * xs[k] + m.c * ys[k] + m.tx),
                                             static_cast<float>(m.b * xs[k] + m.d * ys[k] + m.ty), 0, 0, 255, 255, 255,
                                             255});
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

void StageFrameOfAtlasImages(benchmark::State& state) {
    BenchLoop loop;
    auto renderer = std::make_shared<rt::NullRenderer>();
    rt::Scene scene(renderer);
    auto texture = rt::Texture::fromBitmapData(rt::BitmapCodec::filled(256, 256, 0xFFFFFF, 255));
    loop.flush();
    rt::TextureAtlas atlas(texture, R"(<TextureAtlas>
        <SubTexture name="a" x="0" y="0" width="32" height="32"/>
        <SubTexture name="b" x="32" y="0" width="32" height="32"/></TextureAtlas>)");
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto image = scene.stage()->addChild(std::make_shared<rt::Image>(atlas.getTexture(i % 2 ? "a" : "b")));
        image->setPosition(i % 30 * 36, i / 30 * 36);
        image->setRotation(i * 0.01);
    }
    for (auto _ : state)
        scene.render();
    state.counters["draw_calls"] = static_cast<double>(scene.lastDrawCount());
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BaselineTransformQuads)->Arg(300)->Arg(3000);
BENCHMARK(StageFrameOfAtlasImages)->Arg(300)->Arg(3000);
