// 200 labels of the HUD's kind (scores, moves, levels, timers; centred, shrink-to-fit, short ones
// batchable) on the recording renderer, per frame: drawn unchanged, laid out again from the
// shaped texts, and given new texts (shaping and layout). Argument 0 is a bitmap font, 1 a system
// font. The baseline draws one image per glyph of the same labels, the least a frame of them
// costs through the same painter and renderer; the draw_calls counter of each shows that labels of
// one font share a draw call as the images do, whatever their length.
#include "BenchLoop.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Image.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLabels = 200;

std::string hudFontXml() {
    const std::string drawn = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789:x/%+-.";
    std::string xml = R"(<font><info face="Hud" size="40"/><common lineHeight="48" base="38"/><chars>)"
                      R"(<char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="12"/>)";
    for (std::size_t i = 0; i < drawn.size(); ++i)
        xml += "<char id=\"" + std::to_string(int(drawn[i])) + "\" x=\"" + std::to_string(i % 20 * 50) + "\" y=\"" +
               std::to_string(i / 20 * 50) + R"(" width="30" height="40" xoffset="1" yoffset="4" xadvance="28"/>)";
    return xml + "</chars></font>";
}

std::string hudText(int label, int frame) {
    const int v = label * 37 + frame;
    switch (label % 5) {
    case 0:
        return "Score " + std::to_string(10000 + v * 13);
    case 1:
        return std::to_string(v % 40) + " moves";
    case 2:
        return "Level " + std::to_string(1 + v % 300);
    case 3:
        return std::to_string(v / 60 % 60) + ":" + std::to_string(10 + v % 50);
    default:
        return "x" + std::to_string(v % 9 + 1);
    }
}

struct Hud {
    BenchLoop loop;
    std::shared_ptr<rt::NullRenderer> renderer = std::make_shared<rt::NullRenderer>();
    rt::Scene scene{renderer};
    std::shared_ptr<rt::BitmapFont> font;
    std::vector<std::shared_ptr<rt::TextField>> labels;

    explicit Hud(bool systemFont) {
        font = std::make_shared<rt::BitmapFont>(
            rt::Texture::fromBitmapData(rt::BitmapCodec::filled(1024, 256, 0xFFFFFF, 255)), hudFontXml());
        loop.flush();
        scene.registerBitmapFont(font, "Hud");
        for (int i = 0; i < kLabels; ++i) {
            rt::TextFormat format(systemFont ? "DejaVu Sans" : "Hud", 32, 0xFFFFFF, i % 3 == 0);
            auto label = scene.stage()->addChild(std::make_shared<rt::TextField>(240, 48, hudText(i, 0), format));
            label->setAutoScale(true);
            label->setBatchable(label->text().size() < 10);
            label->setPosition(i % 4 * 260, i / 4 * 36);
            labels.push_back(label);
        }
        scene.render(); // glyphs rasterised and uploaded, quads built
        loop.flush();
    }

    std::size_t glyphs() const {
        std::size_t n = 0;
        for (const auto& label : labels)
            n += label->layout().placements().size();
        return n;
    }
};

void report(benchmark::State& state, Hud& hud) {
    state.counters["glyphs"] = static_cast<double>(hud.glyphs());
    state.counters["draw_calls"] = static_cast<double>(hud.scene.lastDrawCount());
}

void BaselineGlyphImages(benchmark::State& state) {
    Hud hud(state.range(0) == 1);
    const std::size_t glyphs = hud.glyphs();
    for (const auto& label : hud.labels)
        label->removeFromParent();
    const auto glyph = hud.font->getChar('A')->texture();
    for (std::size_t i = 0; i < glyphs; ++i) {
        auto image = hud.scene.stage()->addChild(std::make_shared<rt::Image>(glyph));
        image->setPosition(double(i % 60 * 18), double(i / 60 * 36));
    }
    for (auto _ : state)
        hud.scene.render();
    state.counters["glyphs"] = static_cast<double>(glyphs);
    state.counters["draw_calls"] = static_cast<double>(hud.scene.lastDrawCount());
}

void LabelsUnchanged(benchmark::State& state) {
    Hud hud(state.range(0) == 1);
    for (auto _ : state)
        hud.scene.render();
    report(state, hud);
}

void LabelsLaidOutAgain(benchmark::State& state) {
    Hud hud(state.range(0) == 1);
    for (auto _ : state) {
        for (const auto& label : hud.labels)
            label->setRequiresLayout();
        hud.scene.render();
    }
    report(state, hud);
}

void LabelsWithNewTexts(benchmark::State& state) {
    Hud hud(state.range(0) == 1);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kLabels; ++i)
            hud.labels[static_cast<std::size_t>(i)]->setText(hudText(i, frame));
        hud.scene.render();
        hud.loop.flush(); // completes the uploads of glyphs met for the first time
    }
    report(state, hud);
}

} // namespace

BENCHMARK(BaselineGlyphImages)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LabelsUnchanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LabelsLaidOutAgain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LabelsWithNewTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
