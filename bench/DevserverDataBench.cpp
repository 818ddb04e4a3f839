// The stand-in's costs that grow with the size of a member's data: reading a request's JSON, applying a
// saved difference to the stored state, and reading the stored state back, each for 1000, 4000 and 16000
// members of one object (4 times the members must cost well under 8 times the time), next to the JSON
// library's own reader of the same text and a plain copy of the same state.
#include "devserver/DataPatch.h"
#include "devserver/JsonInput.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

Json objectOf(std::size_t members, std::int64_t value) {
    Json out = Json::object();
    Json::object_t& list = out.get_ref<Json::object_t&>();
    for (std::size_t i = 0; i < members; ++i)
        list.emplace_back("key" + std::to_string(i), value);
    return out;
}

// Every stored member changed, a quarter of them deleted and as many new ones.
Json differenceOf(std::size_t members) {
    Json out = Json::object();
    Json::object_t& list = out.get_ref<Json::object_t&>();
    for (std::size_t i = 0; i < members; ++i)
        list.emplace_back("key" + std::to_string(i), i % 4 == 0 ? Json("--delete") : Json(i));
    for (std::size_t i = 0; i < members / 4; ++i)
        list.emplace_back("new" + std::to_string(i), i);
    return out;
}

constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

void ReadRequestObject(benchmark::State& state) {
    const std::string text = Json{{"o", objectOf(static_cast<std::size_t>(state.range(0)), 7)}}.dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(devserver::JsonInput::parse(text, "data", unlimited));
    state.SetComplexityN(state.range(0));
}

void BaselineLibraryRead(benchmark::State& state) {
    const std::string text = Json{{"o", objectOf(static_cast<std::size_t>(state.range(0)), 7)}}.dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text));
    state.SetComplexityN(state.range(0));
}

void ApplyDifference(benchmark::State& state) {
    const std::size_t members = static_cast<std::size_t>(state.range(0));
    const Json stored = {{"o", objectOf(members, 7)}};
    const Json patch = {{"o", differenceOf(members)}};
    for (auto _ : state)
        benchmark::DoNotOptimize(devserver::DataPatch::apply(stored, patch));
    state.SetComplexityN(state.range(0));
}

void BaselineCopyState(benchmark::State& state) {
    const Json stored = {{"o", objectOf(static_cast<std::size_t>(state.range(0)), 7)}};
    for (auto _ : state) {
        Json copy = stored;
        benchmark::DoNotOptimize(copy);
    }
    state.SetComplexityN(state.range(0));
}

void ReadStoredState(benchmark::State& state) {
    const std::string text = Json{{"o", objectOf(static_cast<std::size_t>(state.range(0)), 7)}}.dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(devserver::JsonInput::stored(text));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BaselineLibraryRead)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRequestObject)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineCopyState)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(ApplyDifference)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(ReadStoredState)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity()->Unit(benchmark::kMillisecond);
