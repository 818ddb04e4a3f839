/*
 * Exercises the listener list of rt::Signal and the number stream of rt::Random. The signal tests
 * write to a local log from inside the listeners, so its contents show who ran and in which order.
 * The random test steps several generators side by side and compares them draw by draw.
 */
#include "runtime/random/Random.h"
#include "runtime/signal/Signal.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(Signal, AddOnceRemoveAndRemoveAll) {
    rt::Signal<int> s;
    std::vector<int> log;
    auto a = s.add([&](int v) { log.push_back(v); });
    s.addOnce([&](int v) { log.push_back(100 + v); });
    s.dispatch(1);
    s.dispatch(2);
    EXPECT_EQ(log, (std::vector<int>{1, 101, 2}));
    EXPECT_TRUE(s.remove(a));
    EXPECT_FALSE(s.remove(a));
    s.dispatch(3);
    EXPECT_EQ(log.size(), 3u);
    s.add([&](int v) { log.push_back(v); });
    s.removeAll();
    s.dispatch(4);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(s.numListeners(), 0u);
}

TEST(Signal, ChangesDuringDispatchApplyAsDocumented) {
    rt::Signal<> s;
    std::vector<char> log;
    // The first listener captures b by reference, so by the time of the dispatch it sees the id
    // assigned after its own add.
    rt::SlotId b = 0;
    s.add([&] {
        log.push_back('a');
        s.remove(b);                        // removed listeners are not called
        s.add([&] { log.push_back('n'); }); // added ones wait for the next dispatch
    });
    b = s.add([&] { log.push_back('b'); });
    s.dispatch();
    EXPECT_EQ(log, (std::vector<char>{'a'}));
    log.clear();
    s.dispatch();
    EXPECT_EQ(log, (std::vector<char>{'a', 'n'}));
}

TEST(Random, SameSeedSameStreamAndRange) {
    rt::Random a(42), b(42), c(43);
    std::set<double> seen;
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const double x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        seen.insert(x);
    }
    EXPECT_TRUE(differs);
    // Leaves room for up to 9 repeated values in 1000 draws.
    EXPECT_GT(seen.size(), 990u);
    // a is 1000 draws in by now; seeding has to take it back to the start of the stream.
    a.seed(42);
    rt::Random d(42);
    EXPECT_EQ(a.next(), d.next());
}
