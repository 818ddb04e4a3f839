// The match finder run for every gem of a full board, in boards per second, beside a plain scan
// of the same boards that counts runs of three or more equal colours along rows and columns.
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/GemMatch3.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/triggers/TriggerMatch.h"
#include "runtime/random/Random.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using match3::Grid;

// The fixed seed gives the same colours for a given size on each call, so MatchFinder and
// BaselineScan work on identical boards. Every position gets a cell and a gem; BaselineScan
// depends on this, as it follows those pointers without null checks.
std::unique_ptr<Grid> fullBoard(unsigned width, unsigned height) {
    static const std::array<std::string, 6> colours{"blue", "red", "green", "yellow", "purple", "orange"};
    rt::Random random(42);
    auto grid = std::make_unique<Grid>();
    grid->setSize(width, height);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            auto cell = std::make_shared<match3::Cell>();
            cell->gridX = x;
            cell->gridY = y;
            grid->setCell(cell);
            auto gem = std::make_shared<match3::GemMatch3>();
            // The remainder picks the colour: bits of 20 give 20 % 6 = 2, green. Nothing here
            // prevents ready-made lines, so a board can hold matches from the start.
            gem->type = std::make_shared<match3::TypeNormal>(colours[random.nextBits() % colours.size()]);
            gem->triggerMatch = std::make_shared<match3::TriggerMatch>(*gem);
            // The position is set before addGem, which is passed nothing else to place the gem by.
            gem->x = x;
            gem->y = y;
            grid->addGem(gem);
        }
    }
    return grid;
}

void MatchFinder(benchmark::State& state) {
    auto grid = fullBoard(static_cast<unsigned>(state.range(0)), static_cast<unsigned>(state.range(1)));
    std::size_t fired = 0;
    for (auto _ : state) {
        for (const auto& gem : grid->gems)
            fired += gem->triggerMatch->check() ? 1 : 0;
        benchmark::DoNotOptimize(fired);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // The sum covers all iterations, so dividing gives the average per board. It counts gems whose
    // check returned true, while runs/board counts lines, so the two figures are not in the same
    // unit.
    state.counters["fired/board"] = static_cast<double>(fired) / static_cast<double>(state.iterations());
}

// Counts runs of 3+ equal colours, reading the colours through the same cells and gems.
void BaselineScan(benchmark::State& state) {
    auto grid = fullBoard(static_cast<unsigned>(state.range(0)), static_cast<unsigned>(state.range(1)));
    const int width = static_cast<int>(grid->cellsX);
    const int height = static_cast<int>(grid->cellsY);
    // The explicit return type keeps this a reference; a deduced one would copy a string at each
    // read and add that to the timing.
    const auto colourAt = [&](int x, int y) -> const std::string& { return grid->getCell(x, y)->gem->type->match; };
    std::size_t runs = 0;
    for (auto _ : state) {
        for (int y = 0; y < height; ++y) {
            int length = 1;
            // Going one past the last column closes a run that touches the edge, and testing x <
            // width first keeps colourAt inside the board. For red red red blue, x = 3 closes and
            // counts a run of 3, then x = 4 closes a run of 1.
            for (int x = 1; x <= width; ++x) {
                if (x < width && colourAt(x, y) == colourAt(x - 1, y)) {
                    ++length;
                } else {
                    // A run adds 1 whatever its length, so five in a row count once.
                    runs += length >= 3 ? 1 : 0;
                    length = 1;
                }
            }
        }
        // Columns are counted separately, so a gem where a row run crosses a column run belongs to
        // two runs.
        for (int x = 0; x < width; ++x) {
            int length = 1;
            for (int y = 1; y <= height; ++y) {
                if (y < height && colourAt(x, y) == colourAt(x, y - 1)) {
                    ++length;
                } else {
                    runs += length >= 3 ? 1 : 0;
                    length = 1;
                }
            }
        }
        benchmark::DoNotOptimize(runs);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["runs/board"] = static_cast<double>(runs) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(MatchFinder)->Args({9, 9})->Args({9, 12})->ArgNames({"w", "h"});
BENCHMARK(BaselineScan)->Args({9, 9})->Args({9, 12})->ArgNames({"w", "h"});
