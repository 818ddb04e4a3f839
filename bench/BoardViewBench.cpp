// A full 9 × 12 board of the edition's run, played through the board presentation's views (tiles
// and the edition's gem skins, skeletons included, from the packaged asset pack, under the game
// screen's bars and background) and drawn by the GL renderer on an offscreen
// context at half the design size: each iteration is one frame of rules, views and drawing with
// the GPU's work finished; the board's moves come from the engine's move search as the board
// rests. It reports the frame time's median and 99th percentile and the draw calls per frame.
// The baseline draws the same number of quads of one texture in one batch.
#include "levelrun/HeadlessLoop.h"
#include "levelrun/LevelController.h"
#include "levelrun/ViewDisplay.h"
#include "levelrun/seams/HeadlessMain.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"
#include "match3/model/levels/Level.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Image.h"
#include "runtime/display/Mesh.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextureAtlas.h"
#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

const char* const kAssets = ORVANE_SOURCE_ROOT "/assets";

orvane::Value fullBoard() {
    orvane::Value cells = orvane::Value::array();
    for (int i = 0; i < 9 * 12; ++i)
        cells.push_back("?");
    orvane::Value generation = orvane::Value::array();
    for (const char* colour : {"blue", "red", "green", "yellow", "purple"})
        generation.push_back({{"type", "normal"}, {"gem", colour}, {"rate", 0}});
    return {{"size", {9, 12}},
            {"cells", std::move(cells)},
            {"objectives", orvane::Value::array({{{"type", "moves"}, {"moves", 100000}}})},
            {"generation", std::move(generation)}};
}

std::size_t visibleMeshes(const rt::DisplayObject& object) {
    if (!object.visible())
        return 0;
    std::size_t count = dynamic_cast<const rt::Mesh*>(&object) ? 1 : 0;
    if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            count += visibleMeshes(*child);
    return count;
}

void reportFrames(benchmark::State& state, std::vector<double>& ms, std::size_t drawCalls, std::size_t quads) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["draw_calls"] = static_cast<double>(drawCalls);
    state.counters["quads"] = static_cast<double>(quads);
}

double centre(double cell) {
    return cell * match3::BoardGeometry::pitch() + match3::BoardGeometry::pitch() / 2;
}

void BoardViewPlayedFrames(benchmark::State& state) {
    levelrun::HeadlessLoop loop(1.0 / 60);
    levelrun::ViewDisplay display(true, 0.5);
    levelrun::HeadlessMain main;
    levelrun::ViewSetup view;
    view.atlas = display.loadGridAtlas(kAssets);
    view.mainAtlas = display.loadMainAtlas(kAssets);
    view.background = display.loadGameBackground(kAssets);
    view.assets = kAssets;
    levelrun::LevelController controller(main, nullptr, nullptr, false, &view);
    controller.seed = 7;
    auto level = std::make_shared<match3::Level>();
    level->levelData = fullBoard();
    std::shared_ptr<match3::CGameRun> run = controller.createGame(level);
    auto screen = std::dynamic_pointer_cast<rt::DisplayObject>(run->vgame);
    display.show(screen);
    run->startGame();
    loop.flush();
    auto touch = std::make_shared<match3::ScriptedTouchSource>();
    run->cinput->touchListener = touch;
    run->chelp->highlightDelay = 300;
    run->runGame();

    std::vector<double> ms;
    std::size_t drawCalls = 0;
    const match3::Move* sent = nullptr;
    for (auto _ : state) {
        // The hinted move, once the board rests and shows it.
        if (const std::shared_ptr<match3::Move> move = run->chelp->moveHighlighted; move && move.get() != sent) {
            sent = move.get();
            if (const auto* swap = dynamic_cast<const match3::MoveSwap*>(move.get())) {
                const match3::Gem& a = *swap->swapped[0];
                const match3::Gem& b = *swap->swapped[1];
                touch->drag(centre(a.x), centre(a.y), centre(b.x), centre(b.y));
            } else if (const auto* tap = dynamic_cast<const match3::MoveTap*>(move.get())) {
                touch->tap(centre(tap->target->x), centre(tap->target->y));
            }
        }
        const auto start = std::chrono::steady_clock::now();
        loop.step();
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        drawCalls = std::max(drawCalls, display.scene().lastDrawCount());
    }
    reportFrames(state, ms, drawCalls, visibleMeshes(*screen));
    screen->removeFromParent(true);
}

void SameQuadsInOneBatch(benchmark::State& state) {
    levelrun::HeadlessLoop loop(1.0 / 60);
    levelrun::ViewDisplay display(true, 0.5);
    std::shared_ptr<rt::TextureAtlas> atlas = display.loadGridAtlas(kAssets);
    auto layer = std::make_shared<rt::DisplayObjectContainer>();
    // A board's worth: a tile, an arrow and a gem per cell, as the played board draws at most.
    for (int i = 0; i < 9 * 12 * 3; ++i) {
        auto image = layer->addChild(std::make_shared<rt::Image>(atlas->getTexture("grid/cell_0_a")));
        image->setPosition(27 + (i % 9) * 114, 276 + (i / 9 % 12) * 114);
        image->setScale(114.0 / 128);
    }
    display.show(layer);
    loop.flush();
    std::vector<double> ms;
    std::size_t drawCalls = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        loop.step();
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        drawCalls = std::max(drawCalls, display.scene().lastDrawCount());
    }
    reportFrames(state, ms, drawCalls, visibleMeshes(*layer));
    layer->removeFromParent(true);
}

} // namespace

BENCHMARK(BoardViewPlayedFrames)->Iterations(1200)->UseRealTime();
BENCHMARK(SameQuadsInOneBatch)->Iterations(1200)->UseRealTime();
