// Levels of the first episode played headless through the level runner, each figure beside a
// plain baseline of the same run:
// - one move resolved through its cascades, beside as many frames of a board at rest;
// - a level document read into a game, beside parsing its JSON text;
// - a whole level played by the move search (--auto), beside building it and its opening only;
// - the largest board the reader takes, every cell drawn, read into a game (its opening shuffle
//   included), beside parsing its JSON text: with the six default colours, and with two, where
//   the shuffle spends all its attempts.
#include "levelrun/Cli.h"
#include "levelrun/Options.h"
#include "levelrun/Runner.h"
#include "match3/controller/game/levels/CLevelBuilder.h"
#include "orvane/utils/Value.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using levelrun::Options;
using levelrun::Runner;
using orvane::Value;

const std::string& levelText(const std::string& name) {
    static std::vector<std::pair<std::string, std::string>> read;
    for (const auto& [known, text] : read)
        if (known == name)
            return text;
    std::ifstream in(std::string(ORVANE_LEVELS_DIR) + "/" + name, std::ios::binary);
    read.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    return read.back().second;
}

const char* const LEVELS[] = {"level-01.json", "level-06.json", "level-09.json"};

const std::string& levelOf(const benchmark::State& state) {
    return levelText(LEVELS[state.range(0)]);
}

// A runner on the level, at rest after its opening.
std::unique_ptr<Runner> resting(const Value& document, std::uint64_t seed) {
    Options options;
    options.seed = seed;
    auto runner = std::make_unique<Runner>(options);
    runner->build(document);
    if (runner->startPlay() != Runner::Start::PLAYING || !runner->waitIdle())
        return nullptr;
    return runner;
}

void OneMove(benchmark::State& state) {
    const Value document = Value::parse(levelOf(state));
    std::uint64_t seed = 1;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto runner = resting(document, seed++);
        const std::uint64_t before = runner ? runner->frame() : 0;
        state.ResumeTiming();
        if (!runner) {
            state.SkipWithError("the level did not come to rest");
            break;
        }
        runner->playAuto(1, Options::Pick::Best);
        frames += runner->frame() - before;
        state.PauseTiming();
        runner.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["frames/move"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

// The frames a move takes on average, played on a board that stays at rest.
void BaselineRestingFrames(benchmark::State& state) {
    const Value document = Value::parse(levelOf(state));
    auto runner = resting(document, 1);
    if (!runner) {
        state.SkipWithError("the level did not come to rest");
        return;
    }
    const auto count = static_cast<std::uint64_t>(state.range(1));
    for (auto _ : state)
        runner->playFrames(count);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void ReadLevel(benchmark::State& state) {
    const Value document = Value::parse(levelOf(state));
    for (auto _ : state) {
        Runner runner{Options{}};
        runner.build(document);
        benchmark::DoNotOptimize(&runner.game());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BaselineParseLevel(benchmark::State& state) {
    const std::string& text = levelOf(state);
    for (auto _ : state) {
        Value document = Value::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

int runLevel(const benchmark::State& state, std::vector<std::string> args) {
    args.insert(args.begin(), std::string(ORVANE_LEVELS_DIR) + "/" + LEVELS[state.range(0)]);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    return levelrun::Cli::run(args, in, out, err);
}

void AutoPlay(benchmark::State& state) {
    for (auto _ : state) {
        const int code = runLevel(state, {"--auto", "200"});
        if (code != 0 && code != 1) {
            state.SkipWithError("the level did not end with a result");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BaselineOpening(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(runLevel(state, {}));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Every cell of the largest board drawn; with fewer than six colours, from that many.
Value largestBoard(std::int64_t colours) {
    const unsigned side = match3::CLevelBuilder::MAX_BOARD_SIDE;
    Value doc = {{"size", {side, side}}, {"cells", Value::array()}};
    for (unsigned i = 0; i < side * side; ++i)
        doc["cells"].push_back("?");
    if (colours < 6) {
        const char* names[] = {"blue", "red", "green", "yellow", "purple"};
        Value rules = Value::array();
        for (std::int64_t c = 0; c < colours; ++c)
            rules.push_back({{"gem", names[c]}, {"rate", 0}});
        doc["generation"] = std::move(rules);
    }
    return doc;
}

void ReadLargestBoard(benchmark::State& state) {
    const Value document = largestBoard(state.range(0));
    for (auto _ : state) {
        Runner runner{Options{}};
        runner.build(document);
        benchmark::DoNotOptimize(&runner.game());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BaselineParseLargestBoard(benchmark::State& state) {
    const std::string text = largestBoard(state.range(0)).dump();
    for (auto _ : state) {
        Value document = Value::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

} // namespace

BENCHMARK(ReadLargestBoard)->Arg(6)->Arg(2)->ArgName("colours")->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineParseLargestBoard)->Arg(6)->Arg(2)->ArgName("colours")->Unit(benchmark::kMillisecond);
BENCHMARK(OneMove)->DenseRange(0, 2)->ArgName("level")->Unit(benchmark::kMicrosecond);
// 120 frames: about what a move with its cascades takes (see frames/move above).
BENCHMARK(BaselineRestingFrames)
    ->Args({0, 120})
    ->Args({1, 120})
    ->Args({2, 120})
    ->ArgNames({"level", "frames"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadLevel)->DenseRange(0, 2)->ArgName("level")->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineParseLevel)->DenseRange(0, 2)->ArgName("level")->Unit(benchmark::kMicrosecond);
BENCHMARK(AutoPlay)->DenseRange(0, 2)->ArgName("level")->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineOpening)->DenseRange(0, 2)->ArgName("level")->Unit(benchmark::kMillisecond);
