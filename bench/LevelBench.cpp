// Levels of the first episode played headless through the level runner, each figure beside a
// plain baseline of the same run:
// - the move search on a board at rest, beside a bare bitboard scan of the same board's swaps;
// - one move resolved through its cascades, beside as many frames of a board at rest;
// - a level document read into a game, beside parsing its JSON text;
// - a level played by the move search (--auto), 30 moves or to its end, beside building it and
//   its opening only;
// - the largest board the reader takes, every cell drawn, read into a game (its opening shuffle
//   included), beside parsing its JSON text: with the six default colours, and with two, where
//   the shuffle spends all its attempts.
// Boards by number: 0, 1, 2 are levels 01, 06 and 09; 3 is a plain 9 x 12 board of the six
// default colours refilled from its top row; 4 is the largest board (move search only).
#include "levelrun/Cli.h"
#include "levelrun/ExitCodes.h"
#include "levelrun/Options.h"
#include "levelrun/Runner.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/levels/CLevelBuilder.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/triggers/TriggerMatch.h"
#include "orvane/utils/Value.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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

const char* const LEVELS[] = {"1.json", "6.json", "9.json"};

const std::string& levelOf(const benchmark::State& state) {
    return levelText(LEVELS[state.range(0)]);
}

// Every cell drawn from the six default colours; the top row refills the board. No score ends
// the level, so a move plays no end-of-level bonus.
Value plainBoard() {
    Value doc = {{"size", {9, 12}},
                 {"cells", Value::array()},
                 {"objectives",
                  {{{"type", "moves"}, {"moves", 1000}},
                   {{"type", "score"}, {"scores", {2000000000, 2100000000, 2140000000}}}}}};
    for (unsigned i = 0; i < 9 * 12; ++i)
        doc["cells"].push_back(i < 9 ? Value{{"gen", true}, {"gem", "?"}} : Value("?"));
    return doc;
}

Value largestBoard(std::int64_t colours);

Value boardOf(const benchmark::State& state) {
    switch (state.range(0)) {
    case 3:
        return plainBoard();
    case 4:
        return largestBoard(6);
    default:
        return Value::parse(levelOf(state));
    }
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

// The board as bare bitboards: one row word per colour of the gems that match, and the cells
// whose gem may be swapped.
struct Bitboards {
    static constexpr int ROWS = 32;
    using Rows = std::array<std::uint32_t, ROWS>;
    int height = 0;
    std::vector<Rows> colours;
    Rows movable{};

    explicit Bitboards(const match3::Grid& grid) : height(static_cast<int>(grid.cellsY)) {
        std::vector<std::string> names;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < static_cast<int>(grid.cellsX); ++x) {
                const match3::Cell* cell = grid.getCell(x, y);
                const match3::Gem* gem = cell ? cell->gem.get() : nullptr;
                if (gem == nullptr || !cell->isEnabled || !cell->isOpen || !gem->canMove || !gem->isAlive)
                    continue;
                movable[y] |= 1u << x;
                if (!gem->triggerMatch || !gem->canTriggerMatch || !gem->type)
                    continue;
                const auto index =
                    static_cast<std::size_t>(std::find(names.begin(), names.end(), gem->type->match) - names.begin());
                if (index == names.size()) {
                    names.push_back(gem->type->match);
                    colours.emplace_back();
                }
                colours[index][y] |= 1u << x;
            }
        }
    }

    // Swaps that bring a gem of some colour beside two of its colour in a line or into a 2 x 2
    // square, counted once for each gem that would match.
    std::size_t swapScan() const {
        std::size_t found = 0;
        for (const Rows& c : colours) {
            const auto r = [&](int y) { return y < 0 || y >= height ? 0u : c[y]; };
            for (int y = 0; y < height; ++y) {
                const std::uint32_t row = r(y), up = r(y - 1), up2 = r(y - 2), down = r(y + 1), down2 = r(y + 2);
                const std::uint32_t target = movable[y] & ~row;
                const std::uint32_t vertical = (up & up2) | (up & down) | (down & down2);
                const std::uint32_t horizontal =
                    ((row << 1) & (row << 2)) | ((row << 1) & (row >> 1)) | ((row >> 1) & (row >> 2));
                const std::uint32_t upRight = up & (row >> 1) & (up >> 1);
                const std::uint32_t rightDown = (row >> 1) & down & (down >> 1);
                const std::uint32_t downLeft = down & (row << 1) & (down << 1);
                const std::uint32_t leftUp = (row << 1) & up & (up << 1);
                const auto movers = [&](int y2) { return y2 < 0 || y2 >= height ? 0u : c[y2] & movable[y2]; };
                // From the left, the right, above and below: the lines that do not use the cell left.
                const std::uint32_t fromLeft =
                    (movers(y) << 1) & (vertical | ((row >> 1) & (row >> 2)) | upRight | rightDown);
                const std::uint32_t fromRight =
                    (movers(y) >> 1) & (vertical | ((row << 1) & (row << 2)) | downLeft | leftUp);
                const std::uint32_t fromAbove = movers(y - 1) & (horizontal | (down & down2) | rightDown | downLeft);
                const std::uint32_t fromBelow = movers(y + 1) & (horizontal | (up & up2) | upRight | leftUp);
                found +=
                    static_cast<std::size_t>(std::popcount(target & fromLeft) + std::popcount(target & fromRight) +
                                             std::popcount(target & fromAbove) + std::popcount(target & fromBelow));
            }
        }
        return found;
    }
};

void FindMoves(benchmark::State& state) {
    auto runner = resting(boardOf(state), 1);
    if (!runner) {
        state.SkipWithError("the board did not come to rest");
        return;
    }
    match3::CTrigger& trigger = *runner->run().ctrigger;
    std::size_t found = 0;
    for (auto _ : state)
        found += trigger.findMoves(true).size();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["moves/board"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// The same board's swaps found on bitboards made once, outside the timing.
void BaselineBitboardSwapScan(benchmark::State& state) {
    auto runner = resting(boardOf(state), 1);
    if (!runner) {
        state.SkipWithError("the board did not come to rest");
        return;
    }
    const Bitboards boards(*runner->game().grid);
    std::size_t found = 0;
    for (auto _ : state) {
        found += boards.swapScan();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["swaps/board"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void OneMove(benchmark::State& state) {
    const Value document = boardOf(state);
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
    const Value document = boardOf(state);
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
    const std::string moves = std::to_string(state.range(1));
    for (auto _ : state) {
        const int code = runLevel(state, {"--auto", moves});
        // Won, lost, or still undecided when the moves asked for ran out.
        if (code != levelrun::ExitCodes::OK && code != levelrun::ExitCodes::FAILURE &&
            code != levelrun::ExitCodes::UNDECIDED) {
            state.SkipWithError("the level did not play");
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
BENCHMARK(FindMoves)->DenseRange(0, 4)->ArgName("board")->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineBitboardSwapScan)->DenseRange(0, 4)->ArgName("board")->Unit(benchmark::kMicrosecond);
BENCHMARK(OneMove)->DenseRange(0, 3)->ArgName("board")->Unit(benchmark::kMicrosecond);
// About the frames a move with its cascades takes (see frames/move above).
BENCHMARK(BaselineRestingFrames)
    ->Args({0, 120})
    ->Args({1, 120})
    ->Args({2, 120})
    ->Args({3, 50})
    ->ArgNames({"board", "frames"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadLevel)->DenseRange(0, 2)->ArgName("level")->Unit(benchmark::kMicrosecond);
BENCHMARK(BaselineParseLevel)->DenseRange(0, 2)->ArgName("level")->Unit(benchmark::kMicrosecond);
BENCHMARK(AutoPlay)->ArgsProduct({{0, 1, 2}, {30, 200}})->ArgNames({"level", "moves"})->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineOpening)->DenseRange(0, 2)->ArgName("level")->Unit(benchmark::kMillisecond);
