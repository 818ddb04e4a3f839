// The zone view's depth order: updateZ over N entity views in a shuffled entity layer (two stable
// sorts, one by width and one by the isometric comparator, then the layer put in that order). The
// baseline is std::stable_sort of the same views by layer then ground y, a consistent comparison
// that needs no merge sort of our own.
#include "BenchLoop.h"
#include "match3/controller/app/CMain.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// A headless app and a zone view holding N plain entity views spread over a 2880-high zone.
struct Zone {
    explicit Zone(std::size_t n) {
        if (!orvane::MiniGame::boot)
            orvane::MiniGame::boot = [] {};
        auto stage = std::make_shared<rt::classic::Stage>(1080, 1920);
        auto sprite = stage->addChild(std::make_shared<rt::classic::Sprite>());
        auto facade = std::make_shared<orvane::ExternalAPI>();
        facade->setDevice(std::make_shared<orvane::DeviceAPI>(
            std::make_shared<rt::ScriptedDevice>(rt::ScriptedDevice::Screen{1080, 1920, 1080, 1920, 420})));
        app = orvane::MiniGame::create<match3::CMain>(sprite, facade, 1.2, "15:3");
        vzone = std::make_shared<match3::VTrackZone>(app.get());
        std::mt19937 random(42);
        std::uniform_int_distribution<int> x(0, 1439), y(0, 2879), side(20, 240), tip(-20, 20), layer(0, 9);
        for (std::size_t i = 0; i < n; ++i) {
            auto entity = std::make_shared<match3::TrackEntity>();
            entity->id = "box#" + std::to_string(i + 1);
            const int l = layer(random);
            entity->state = {{"x", x(random)}, {"y", y(random)}, {"l", l == 0 ? -1 : l == 9 ? 1 : 0}};
            auto metrics = std::make_shared<match3::TrackAsset>();
            metrics->w = static_cast<unsigned>(side(random));
            metrics->h = static_cast<unsigned>(side(random));
            metrics->tX = tip(random);
            metrics->tY = tip(random);
            auto view = std::make_shared<match3::VTrackEntity>(app.get());
            view->setup(entity);
            view->assets.trackAsset = metrics;
            vzone->addVEntity(view);
            views.push_back(view.get());
        }
    }
    ~Zone() {
        vzone->cleanup();
        vzone.reset();
        app->dispose();
        loop.flush();
    }
    // The entity layer in a fresh random order.
    void shuffle(std::mt19937& random) {
        std::vector<const rt::DisplayObject*> children;
        for (const auto& child : vzone->vlayerEntities->children())
            children.push_back(child.get());
        std::shuffle(children.begin(), children.end(), random);
        for (std::size_t i = 0; i < children.size(); ++i)
            vzone->vlayerEntities->setChildIndex(children[i], static_cast<int>(i));
    }

    BenchLoop loop;
    std::shared_ptr<match3::CMain> app;
    std::shared_ptr<match3::VTrackZone> vzone;
    std::vector<match3::VTrackEntity*> views;
};

void UpdateZ(benchmark::State& state) {
    Zone zone(static_cast<std::size_t>(state.range(0)));
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        zone.shuffle(random);
        state.ResumeTiming();
        zone.vzone->updateZ();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BaselineStdStableSort(benchmark::State& state) {
    Zone zone(static_cast<std::size_t>(state.range(0)));
    std::mt19937 random(7);
    std::vector<match3::VTrackEntity*> order = zone.views;
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(order.begin(), order.end(), random);
        state.ResumeTiming();
        std::stable_sort(order.begin(), order.end(), [](const match3::VTrackEntity* a, const match3::VTrackEntity* b) {
            const auto la = static_cast<std::int32_t>(a->layer), lb = static_cast<std::int32_t>(b->layer);
            return la != lb ? la < lb : a->y < b->y;
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BaselineStdStableSort)->Arg(300);
BENCHMARK(UpdateZ)->Arg(300);
