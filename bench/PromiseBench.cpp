// Settling long then chains and wide alls, next to a plain queue of callbacks run in order
// from one zero-delay timer of the same manual-clock loop.
#include "BenchLoop.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Promise.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

using orvane::Deferred;
using orvane::Promise;

namespace {

// Baseline: as many closures as the chain has links, queued in a vector and run in order
// from one zero-delay timer, each handing its result to the next.
void BaselineCallbackQueue(benchmark::State& state) {
    BenchLoop bench;
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::function<void()>> queue;
    queue.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        int value = 0;
        for (int i = 0; i < n; ++i)
            queue.emplace_back([&value] { value += 1; });
        bench.loop().setTimeout(0, [&queue] {
            for (std::size_t i = 0; i < queue.size(); ++i)
                queue[i]();
            queue.clear();
        });
        bench.flush();
        if (value != n)
            state.SkipWithError("baseline lost a callback");
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A chain of n thens built on a pending promise, then resolved and flushed.
void ThenChain(benchmark::State& state) {
    BenchLoop bench;
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Deferred<int> start;
        Promise<int> p = start.promise();
        for (int i = 0; i < n; ++i)
            p = p.then([](int v) { return v + 1; });
        int result = -1;
        p.then([&result](int v) { result = v; });
        start.resolve(0);
        bench.flush();
        if (result != n)
            state.SkipWithError("chain did not settle");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The same chain where every callback returns a settled promise that is adopted.
void ThenChainAdopting(benchmark::State& state) {
    BenchLoop bench;
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Deferred<int> start;
        Promise<int> p = start.promise();
        for (int i = 0; i < n; ++i)
            p = p.then([](int v) { return Promise<int>::resolvedWith(v + 1); });
        int result = -1;
        p.then([&result](int v) { result = v; });
        start.resolve(0);
        bench.flush();
        if (result != n)
            state.SkipWithError("chain did not settle");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// all over n pending promises, each then resolved, and the joined result flushed.
void WideAll(benchmark::State& state) {
    BenchLoop bench;
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Deferred<int>> producers(n);
    std::vector<Promise<int>> promises;
    promises.reserve(n);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& d : producers)
            d = Deferred<int>();
        promises.clear();
        for (auto& d : producers)
            promises.push_back(d.promise());
        state.ResumeTiming();
        std::size_t count = 0;
        Promise<>::all(promises).then([&count](const std::vector<int>& values) { count = values.size(); });
        bench.flush();
        for (std::size_t i = 0; i < n; ++i)
            producers[i].resolve(static_cast<int>(i));
        bench.flush();
        if (count != n)
            state.SkipWithError("all did not settle");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

// Baseline for the wide all: one closure per entry storing its value and counting down, run
// from one zero-delay timer.
void BaselineWideJoin(benchmark::State& state) {
    BenchLoop bench;
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::function<void()>> queue;
    queue.reserve(n);
    for (auto _ : state) {
        std::vector<int> results(n);
        std::size_t remaining = n;
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            queue.emplace_back([&, i] {
                results[i] = static_cast<int>(i);
                if (--remaining == 0)
                    count = results.size();
            });
        }
        bench.loop().setTimeout(0, [&queue] {
            for (std::size_t i = 0; i < queue.size(); ++i)
                queue[i]();
            queue.clear();
        });
        bench.flush();
        if (count != n)
            state.SkipWithError("baseline lost a callback");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

} // namespace

BENCHMARK(BaselineCallbackQueue)->Arg(100)->Arg(10000);
BENCHMARK(ThenChain)->Arg(100)->Arg(10000);
BENCHMARK(ThenChainAdopting)->Arg(100)->Arg(10000);
BENCHMARK(BaselineWideJoin)->Arg(100)->Arg(10000);
BENCHMARK(WideAll)->Arg(100)->Arg(10000);
