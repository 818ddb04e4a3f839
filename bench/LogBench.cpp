// Cost of a log line next to the bare work of writing its text, and of the secret mask on
// text that holds no secret.
#include "orvane/log/Log.h"

#include <benchmark/benchmark.h>

using orvane::Log;
using orvane::Value;

namespace {

// Built on the first call and returned by reference, so later calls inside a timed loop construct
// nothing.
const Value& sample() {
    static const Value v{{"memberId", 123456},
                         {"pseudo", "player"},
                         {"level", 42},
                         {"items", {1, 2, 3}},
                         {"url", "https://host/load?v=3&lang=en"}};
    return v;
}

// The trace grows with every line; start over now and then so memory stays flat.
void trimTrace(benchmark::State& state, std::size_t& n) {
    if (++n % 100000 == 0) {
        state.PauseTiming();
        Log::resetForTesting();
        state.ResumeTiming();
    }
}

void BaselineAppendText(benchmark::State& state) {
    std::string trace;
    std::size_t n = 0;
    for (auto _ : state) {
        trace += "00:00   LogBench        loaded level 42 in 17ms\n";
        // A line is 48 bytes, so the string peaks at 4.8 MB. Clearing normally keeps the capacity,
        // and later rounds append without reallocating.
        if (++n % 100000 == 0)
            trace.clear();
        benchmark::DoNotOptimize(trace.data());
    }
}

void LogInfoText(benchmark::State& state) {
    Log::resetForTesting();
    Log& log = Log::use("LogBench");
    std::size_t n = 0;
    for (auto _ : state) {
        log.info("loaded level", 42, "in", 17, "ms");
        trimTrace(state, n);
    }
}

// The arguments are evaluated before debug is entered, so the figure includes the sample() call.
void LogDebugFiltered(benchmark::State& state) {
    Log::resetForTesting();
    Log& log = Log::use("LogBench");
    for (auto _ : state)
        log.debug("loaded level", 42, sample());
}

void BaselineDumpValue(benchmark::State& state) {
    std::string trace;
    std::size_t n = 0;
    for (auto _ : state) {
        trace += "00:00   LogBench        ";
        // Serialised anew on each pass, so the figure covers making the text as well as appending
        // it.
        trace += sample().dump();
        trace += '\n';
        if (++n % 100000 == 0)
            trace.clear();
        benchmark::DoNotOptimize(trace.data());
    }
}

void LogInfoValue(benchmark::State& state) {
    Log::resetForTesting();
    Log& log = Log::use("LogBench");
    std::size_t n = 0;
    for (auto _ : state) {
        log.info(sample());
        trimTrace(state, n);
    }
}

void MaskWithoutSecret(benchmark::State& state) {
    const std::string text = sample().dump();
    for (auto _ : state) {
        // A fresh copy gives mask the same input on each pass; subtract BaselineCopyText to get
        // the cost of the mask alone.
        std::string copy = text;
        benchmark::DoNotOptimize(orvane::SecretFilter::mask(copy));
    }
}

void BaselineCopyText(benchmark::State& state) {
    const std::string text = sample().dump();
    for (auto _ : state) {
        std::string copy = text;
        benchmark::DoNotOptimize(copy.data());
    }
}

} // namespace

BENCHMARK(BaselineAppendText);
BENCHMARK(LogInfoText);
BENCHMARK(LogDebugFiltered);
BENCHMARK(BaselineDumpValue);
BENCHMARK(LogInfoValue);
BENCHMARK(BaselineCopyText);
BENCHMARK(MaskWithoutSecret);
