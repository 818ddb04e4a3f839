/*
 * Exercises three call helpers: one hands a function as many of the offered arguments as it
 * declares, one defers a call to a later loop event, and one unpacks a tuple, pair or array into
 * arguments. Deferred calls run on a ManualLoop, so they wait until the test flushes it, and what
 * they throw arrives at the loop's uncaught-error handler.
 */
#include "orvane/utils/functions.h"
#include "common/ManualLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using orvane::nextTick;
using orvane::optionally;
using orvane::spread;
using testing_support::ManualLoop;

namespace {

using Args = std::vector<std::string>;

struct Counter {
    int base = 0;
    int add(int a, int b) const { return base + a + b; }
};

} // namespace

TEST(Functions, OptionallyPassesWhatTheFunctionDeclares) {
    const std::string a = "a", b = "b", c = "c";
    auto one = [](const std::string& x) { return Args{x}; };
    auto oneAndOptional = [](const std::string& x, const std::string& y = "-") { return Args{x, y}; };
    auto none = [] { return Args{}; };
    auto any = [](const auto&... xs) { return Args{xs...}; };

    EXPECT_EQ(optionally(one, a, b, c), (Args{"a"}));
    // A parameter with a default does not count as declared, so y stays "-" although b was
    // offered; the explicit count of 2 in the next check is what lets b through.
    EXPECT_EQ(optionally(oneAndOptional, a, b, c), (Args{"a", "-"}));
    EXPECT_EQ(optionally<2>(oneAndOptional, a, b, c), (Args{"a", "b"}));
    EXPECT_EQ(optionally(none, a, b, c), Args{});
    EXPECT_EQ(optionally(any, a, b, c), Args{}); // a variadic function declares nothing
    EXPECT_EQ(optionally<3>(any, a, b, c), (Args{"a", "b", "c"}));
}

TEST(Functions, NextTickRunsFromTheNextTimerEvent) {
    ManualLoop m;
    std::vector<std::string> events;
    std::vector<std::string> uncaught;
    m.loop().setUncaughtErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& error) {
            uncaught.push_back(error.what());
        }
    });
    nextTick([&] {
        events.push_back("first");
        nextTick([&] { events.push_back("nested"); });
        EXPECT_EQ(events.size(), 1u); // not from within the current call either
    });
    nextTick([&](int n, const std::string& s) { events.push_back(s + std::to_string(n)); }, 2, std::string("p"));
    nextTick([] { throw std::runtime_error("tick failed"); });
    EXPECT_TRUE(events.empty());
    m.flush();
    // "nested" was queued during the flush, behind the calls already waiting, so it comes last.
    // The throwing call was queued before it and does not stop it.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "p2", "nested"}));
    EXPECT_EQ(uncaught, (std::vector<std::string>{"tick failed"}));
}

TEST(Functions, SpreadCallsWithTheElementsAndTheScope) {
    auto join = spread([](int n, const std::string& s, char c) { return s + std::to_string(n) + c; });
    EXPECT_EQ(join(std::make_tuple(1, std::string("x"), '!')), "x1!");
    EXPECT_EQ(spread([](int a, int b) { return a - b; })(std::make_pair(5, 3)), 2);

    Counter counter{10};
    // The scope is given by address, so counter has to outlive add; 10 + 1 + 2 makes 13.
    auto add = spread(&Counter::add, &counter);
    EXPECT_EQ(add(std::array<int, 2>{1, 2}), 13);
}
