/*
 * Exercises the functions that combine, delay or time-limit promises, together with the short
 * forms, adapters and loggers. Tests start promises on timers of the fixture's loop, hand the
 * results to watch(), which records value, reason and number of calls, and then move on with
 * flush() or advance(). Time adds up within a test: advance(10) followed by advance(50) stands at
 * 60 ms. Adapters and loggers are registered for the whole program, so the tests that add them
 * also remove them.
 */
#include "PromiseTesting.h"

#include "orvane/log/Log.h"
#include "orvane/promise/logger/LogLevel.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace promise_testing;
using orvane::Deferred;
using orvane::Value;

namespace {

using Combinators = PromiseTest;
using Ints = std::vector<int>;
using IntPromises = std::vector<Promise<int>>;

// A promise settled by a timer: fulfilled with the value, or rejected when the value is negative.
Promise<int> settleAfter(double ms, int value) {
    // The timer's callback holds a copy of the Deferred, and copies share one promise; that keeps
    // the promise alive and settleable after this function returns. settleAfter(10, -2) rejects
    // with "r2" at 10 ms, while 0 counts as a value and fulfils.
    Deferred<int> d;
    rt::Loop::current().setTimeout(ms, [d, value] {
        if (value < 0) {
            d.reject("r" + std::to_string(-value));
        } else {
            d.resolve(value);
        }
    });
    return d.promise();
}

} // namespace

TEST_F(Combinators, AllOfNothingOrOfEmptyCollectionsGivesTheEmptyShape) {
    // Three kinds of input, three results: no arguments give an empty tuple, an empty list an
    // empty list, and an empty map an empty map.
    auto none = watch(Promise<>::all());
    auto emptyList = watch(Promise<>::all(IntPromises{}));
    auto emptyMap = watch(Promise<>::all(std::map<std::string, Promise<int>>{}));
    EXPECT_FALSE(none->value); // one queue step first, even when empty
    flush();
    EXPECT_TRUE(none->value);
    EXPECT_EQ(emptyList->value, Ints{});
    EXPECT_EQ(emptyMap->value, (std::map<std::string, int>{}));
}

TEST_F(Combinators, AllKeepsTheShapeOfItsInput) {
    Deferred<int> a;
    // This map keeps insertion order. A std::map would sort "a" to the front, and the check on the
    // first key could not tell whether the order of the input was preserved.
    nlohmann::ordered_map<std::string, Promise<int>> keyed;
    keyed["b"] = Promise<int>::resolvedWith(3);
    // Still pending when "b" is already fulfilled, so the order of settling can't decide what the
    // result holds under each key.
    keyed["a"] = a.promise();
    auto byKey = watch(Promise<>::all(keyed));
    // A single promise of a list is one argument, not a list of entries, so the result is a tuple
    // with the whole list as its only element.
    auto listOfOne = watch(Promise<>::all(Promise<Ints>::resolvedWith(Ints{1, 2})));
    // Plain values may stand beside promises; 4 is taken as already fulfilled and 5 arrives at 10
    // ms.
    auto mixed = watch(Promise<>::all(4, settleAfter(10, 5)));
    a.resolve(1);
    advance(10);
    ASSERT_TRUE(byKey->value);
    EXPECT_EQ(byKey->value->size(), 2u);
    EXPECT_EQ(byKey->value->begin()->first, "b"); // enumeration order kept
    EXPECT_EQ(byKey->value->at("a"), 1);
    EXPECT_EQ(byKey->value->at("b"), 3);
    EXPECT_EQ(listOfOne->value, std::make_tuple(Ints{1, 2}));
    EXPECT_EQ(mixed->value, std::make_tuple(4, 5));
}

TEST_F(Combinators, AllGivesResultsInInputOrderSkippingHoles) {
    // A default-constructed promise is a hole: it is not waited for, and its place keeps the
    // default int, 0. The last entry fulfils at 10 ms and the first at 30 ms, yet the result is 1,
    // 0, 3.
    auto out = watch(Promise<>::all(IntPromises{settleAfter(30, 1), Promise<int>(), settleAfter(10, 3)}));
    auto holesOnly = watch(Promise<>::all(IntPromises{Promise<int>(), Promise<int>()}));
    advance(30);
    EXPECT_EQ(out->value, (Ints{1, 0, 3}));
    EXPECT_EQ(holesOnly->value, (Ints{0, 0}));
}

TEST_F(Combinators, AllRejectsWithTheFirstRejection) {
    // The entry at 10 ms decides. The rejection at 20 ms and the fulfilment at 50 ms come later
    // and must change nothing.
    auto out = watch(Promise<>::all(IntPromises{settleAfter(50, 1), settleAfter(10, -2), settleAfter(20, -3)}));
    advance(10);
    ASSERT_TRUE(out->reason);
    EXPECT_EQ(*out->reason, "r2");
    // Moves to 60 ms, beyond the last timer, so that a second call would have shown up in the
    // count.
    advance(50);
    EXPECT_EQ(out->calls, 1);
}

TEST_F(Combinators, AnyGivesTheFirstFulfilment) {
    auto first = watch(Promise<>::any(IntPromises{settleAfter(20, 1), settleAfter(10, 2)}));
    // A rejection decides nothing while another entry can still fulfil: -1 fails at 5 ms and 7
    // arrives at 15 ms.
    auto afterRejections = watch(Promise<>::any(IntPromises{settleAfter(5, -1), settleAfter(15, 7)}));
    auto empty = watch(Promise<>::any(IntPromises{}));
    // When every entry fails, the reason is the general message, the same as for an empty list,
    // and not the entry's own "r1".
    auto allFail = watch(Promise<>::any(IntPromises{settleAfter(5, -1)}));
    advance(20);
    EXPECT_EQ(first->value, 2);
    EXPECT_EQ(afterRejections->value, 7);
    EXPECT_EQ(empty->reason->message(), "No Promises were resolved.");
    EXPECT_EQ(allFail->reason->message(), "No Promises were resolved.");
}

TEST_F(Combinators, SomeCollectsInOrderOfFulfilmentAndNeverChangesTheList) {
    // Fulfilments arrive as 3 at 10 ms, 1 at 20 ms and 2 at 30 ms. Two are wanted, so the list is
    // complete with 3, 1, and the last one must not be appended.
    auto out = watch(Promise<>::some(IntPromises{settleAfter(20, 1), settleAfter(30, 2), settleAfter(10, 3)}, 2));
    // Unlike all(), some() takes the list out of a promise and treats its items as entries.
    auto fromPromise = watch(Promise<>::some(Promise<Ints>::resolvedWith(Ints{5, 6, 7}), 2));
    // Asking for none gives an empty list instead of a rejection.
    auto zero = watch(Promise<>::some(IntPromises{settleAfter(10, 1)}, 0));
    advance(30);
    EXPECT_EQ(out->value, (Ints{3, 1}));
    EXPECT_EQ(fromPromise->value, (Ints{5, 6}));
    EXPECT_EQ(zero->value, Ints{});
}

TEST_F(Combinators, SomeRejectsOnceSuccessIsImpossible) {
    // Two of three are needed. After the failure at 10 ms two entries are left, which is still
    // enough; after the one at 20 ms only one is left, so the promise rejects without waiting for
    // 30 ms.
    auto out = watch(Promise<>::some(IntPromises{settleAfter(10, -1), settleAfter(20, -2), settleAfter(30, 3)}, 2));
    Deferred<int> pending;
    // The hole can't fulfil, which leaves one possible success where two are needed. The other
    // entry never settles in this test, so the rejection can only come from counting.
    auto tooFew = watch(Promise<>::some(IntPromises{pending.promise(), Promise<int>()}, 2));
    flush();
    ASSERT_TRUE(tooFew->reason); // without waiting for the entry
    EXPECT_EQ(tooFew->reason->message(), "Too few Promises were resolved.");
    advance(10);
    EXPECT_FALSE(out->reason);
    advance(10);
    ASSERT_TRUE(out->reason); // at the second rejection
    EXPECT_EQ(out->reason->message(), "Too few Promises were resolved.");
}

TEST_F(Combinators, MapStoresResultsByIndexAndAdoptsReturnedPromises) {
    std::vector<std::size_t> indices;
    // The function runs when an entry fulfils, so index 1 comes at 10 ms and index 0 at 20 ms.
    // Results are stored by index all the same, and the promises it returns are replaced by their
    // values: "10", "20".
    auto out = watch(Promise<>::map(IntPromises{settleAfter(20, 1), settleAfter(10, 2)}, [&](int v, std::size_t i) {
        indices.push_back(i);
        return Promise<std::string>::resolvedWith(std::to_string(v * 10));
    }));
    // The index parameter may be left out.
    auto values = watch(Promise<>::map(Ints{1, 2, 3}, [](int v) { return v * v; }));
    auto empty = watch(Promise<>::map(Ints{}, [](int v) { return v; }));
    advance(20);
    EXPECT_EQ(indices, (std::vector<std::size_t>{1, 0})); // as entries fulfil
    EXPECT_EQ(out->value, (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(values->value, (Ints{1, 4, 9}));
    EXPECT_EQ(empty->value, Ints{});
}

TEST_F(Combinators, MapRejectsWithTheFirstFailureOfAnEntryOrAMapping) {
    // The first item maps well, but one failing item rejects the whole result, with the thrown
    // text as the reason.
    auto thrown = watch(Promise<>::map(Ints{1, 2}, [](int v) -> int {
        if (v == 2)
            throw std::string("bad");
        return v;
    }));
    // A returned promise that rejects counts just like a throw.
    auto returned = watch(Promise<>::map(Ints{1}, [](int) { return Promise<int>::rejectedWith("refused"); }));
    auto entry = watch(Promise<>::map(IntPromises{settleAfter(5, -4)}, [](int v) { return v; }));
    advance(5);
    EXPECT_EQ(*thrown->reason, "bad");
    EXPECT_EQ(*returned->reason, "refused");
    EXPECT_EQ(*entry->reason, "r4");
}

TEST_F(Combinators, ReduceFoldsInIndexOrder) {
    int calls = 0;
    auto sum = [&](int a, int b) {
        ++calls;
        return a + b;
    };
    // Without a starting value the first entry is the start, so three entries need two calls: 1 +
    // 2 = 3, then 3 + 3 = 6. The entries fulfil in the reverse order, which must not affect the
    // folding.
    auto six = watch(
        Promise<>::reduce(IntPromises{settleAfter(20, 1), settleAfter(10, 2), Promise<int>::resolvedWith(3)}, sum));
    // With neither entries nor a starting value there is nothing to return but a null Value.
    auto emptyNull = watch(Promise<>::reduce(std::vector<Value>{}, [](Value a, Value) { return a; }));
    // The starting value comes back without a call to sum, and so does the only entry on the next
    // line. Both share the counter with the first fold, which is why a total of 2 covers all
    // three.
    auto emptySeven = watch(Promise<>::reduce(Ints{}, sum, 7));
    auto single = watch(Promise<>::reduce(Ints{4}, sum));
    std::vector<std::string> steps;
    // With a starting value the function also runs for index 0. The accumulator has a type of its
    // own, and each returned promise is awaited before the next step: ">" becomes ">1", then
    // ">12".
    auto text = watch(Promise<>::reduce(
        Ints{1, 2},
        [&](const std::string& acc, int v, std::size_t i, const Ints& all) {
            steps.push_back(std::to_string(i) + "/" + std::to_string(all.size()));
            return Promise<std::string>::resolvedWith(acc + std::to_string(v));
        },
        std::string(">")));
    advance(20);
    EXPECT_EQ(six->value, 6);
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(emptyNull->value);
    EXPECT_TRUE(emptyNull->value->is_null());
    EXPECT_EQ(emptySeven->value, 7);
    EXPECT_EQ(single->value, 4);
    EXPECT_EQ(text->value, ">12");
    EXPECT_EQ(steps, (std::vector<std::string>{"0/2", "1/2"}));
}

TEST_F(Combinators, ReduceRejectsOnAnEarlyFailingEntry) {
    // Folding can't begin before the first entry fulfils at 50 ms. The failure of the last entry
    // at 10 ms is noticed nevertheless, so entries are watched from the start and not only when
    // their turn comes.
    auto out = watch(Promise<>::reduce(IntPromises{settleAfter(50, 1), settleAfter(60, 2), settleAfter(10, -3)},
                                       [](int a, int b) { return a + b; }));
    advance(10);
    ASSERT_TRUE(out->reason); // without waiting for the steps before it
    EXPECT_EQ(*out->reason, "r3");
}

TEST_F(Combinators, MissingFunctionsAreRefusedAtTheCall) {
    std::function<int(int)> none;
    // An empty std::function is reported by a throw to the caller, not by a rejected promise.
    EXPECT_THROW(Promise<>::map(Ints{1}, none), std::logic_error);
    std::function<int(int, int)> noReducer;
    EXPECT_THROW(Promise<>::reduce(Ints{1}, noReducer), std::logic_error);
}

TEST_F(Combinators, DelaySettlesAtTheLaterOfItsTimerAndItsPromise) {
    // The rejection at 50 ms is held back until 100 ms; a delay applies to both outcomes. The
    // advances below stop at 29, 30, 80, 99 and 100 ms to hit each boundary from both sides.
    auto rejected = watch(Promise<>::delay(settleAfter(50, -1), 100));
    auto value = watch(Promise<>::delay(std::string("v"), 30));
    auto slowPromise = watch(Promise<>::delay(settleAfter(80, 8), 20));
    advance(29);
    EXPECT_FALSE(value->value);
    advance(1);
    EXPECT_EQ(value->value, "v");
    advance(50);
    EXPECT_EQ(slowPromise->value, 8);
    advance(19);
    EXPECT_FALSE(rejected->reason);
    advance(1);
    EXPECT_EQ(*rejected->reason, "r1");
}

TEST_F(Combinators, TimeoutRejectsWhenTheTimeRunsOutFirst) {
    // Of the two timers the one at 100 ms comes first, so the value at 150 ms is ignored. For the
    // next promise it is the other way round: it is settled at 50 ms and the time limit finds
    // nothing left to do.
    auto late = watch(Promise<>::timeout(settleAfter(150, 1), 100));
    auto early = watch(Promise<>::timeout(settleAfter(50, 2), 100));
    auto value = watch(Promise<>::timeout(3, 100));
    advance(99);
    EXPECT_FALSE(late->reason);
    EXPECT_EQ(early->value, 2);
    EXPECT_EQ(value->value, 3);
    advance(1);
    ASSERT_TRUE(late->reason);
    EXPECT_EQ(late->reason->message(), "Promise timed out.");
    // Ends at 200 ms, past the slow promise as well as the time limits.
    advance(100);
    EXPECT_EQ(late->calls, 1);
    EXPECT_EQ(early->calls, 1);
}

TEST_F(Combinators, DelayTweenSettlesWhenTheAnimationCompletes) {
    // Without an animation there is nothing to wait for; the value defaults to true when none is
    // given.
    auto none = watch(Promise<>::delayTween(nullptr));
    auto instant = watch(Promise<>::delayTween(std::make_shared<rt::Tween>(nullptr, 0), 5));
    flush();
    EXPECT_EQ(none->value, true);
    EXPECT_EQ(instant->value, 5);

    double x = 0;
    auto tween = loop.loop().juggler().tween(&x, 0.5);
    tween->animate(x, 1);
    std::vector<std::string> calls;
    auto own = [&] { calls.push_back("own"); };
    // Set before delayTween() is called, because the promise needs the same callback slot. The
    // tween's own callback must still run once and be found in the slot afterwards.
    tween->onComplete = own;
    auto out = watch(Promise<>::delayTween(tween, std::string("done")));
    // Half of the tween's 0.5 seconds; the second advance goes to 550 ms, safely past its end.
    advance(250);
    EXPECT_FALSE(out->value);
    advance(300);
    EXPECT_EQ(calls, (std::vector<std::string>{"own"}));
    EXPECT_EQ(out->value, "done");
    ASSERT_TRUE(tween->onComplete);
    tween->onComplete(); // the animation's own callback is back in place
    EXPECT_EQ(calls, (std::vector<std::string>{"own", "own"}));
}

TEST_F(Combinators, ShortForms) {
    // silent() turns the rejection into a fulfilment.
    auto silenced = watch(Promise<int>::rejectedWith("no").silent());
    auto used = watch(Promise<int>::resolvedWith(1).use(std::string("x")));
    // use() replaces only the value of a fulfilment; a rejection keeps its reason.
    auto usedRejected = watch(Promise<int>::rejectedWith("no").use(2));
    // The replacement may itself be a promise, which is then waited for.
    auto usedPromise = watch(Promise<int>::resolvedWith(1).use(settleAfter(10, 9)));
    // wait() holds back a fulfilment only, unlike delay(), which holds back rejections too.
    auto waited = watch(Promise<int>::resolvedWith(4).wait(100));
    auto waitedRejection = watch(Promise<int>::rejectedWith("no").wait(100));
    flush();
    EXPECT_TRUE(silenced->value);
    EXPECT_EQ(used->value, "x");
    EXPECT_EQ(*usedRejected->reason, "no");
    EXPECT_EQ(*waitedRejection->reason, "no"); // at once
    advance(99);
    EXPECT_FALSE(waited->value);
    EXPECT_EQ(usedPromise->value, 9);
    advance(1);
    EXPECT_EQ(waited->value, 4);
}

TEST_F(Combinators, WhenAsksTheAdaptersInOrder) {
    // By returning an empty promise an adapter declines, and when() goes on to the next one.
    auto skip = std::make_shared<const Promise<int>::Adapter>([](const int&) { return Promise<int>(); });
    auto doubler =
        std::make_shared<const Promise<int>::Adapter>([](const int& v) { return Promise<int>::resolvedWith(v * 2); });
    Promise<int>::registerAdapter(skip);
    Promise<int>::registerAdapter(doubler);
    Promise<int>::registerAdapter(doubler); // held once
    auto adapted = watch(Promise<int>::when(4));
    auto inAll = watch(Promise<>::all(Ints{1, 2}));
    flush(); // all asks when() for its entries at its first queue step
    // Has to come after the flush, for the reason given there, and before the last when(), which
    // shows that a single removal undoes both registrations.
    Promise<int>::unregisterAdapter(doubler);
    Promise<int>::unregisterAdapter(skip);
    auto plain = watch(Promise<int>::when(4));
    flush();
    EXPECT_EQ(adapted->value, 8);
    EXPECT_EQ(inAll->value, (Ints{2, 4}));
    EXPECT_EQ(plain->value, 4);
}

TEST_F(Combinators, LogHandsOutcomesToThePromiseLoggers) {
    struct Line {
        std::string category;
        int level;
        std::string message;
    };
    std::vector<Line> lines;
    auto logger = std::make_shared<const orvane::PromiseLoggers::Logger>(
        [&](const std::string& c, int l, const std::string& m, const std::vector<Value>&) {
            // Recorded before the throw, so the failing message is counted among the three lines
            // as well.
            lines.push_back({c, l, m});
            if (m.find("boom") != std::string::npos)
                throw std::runtime_error("logger failed");
        });
    Promise<>::registerLogger(logger);
    // Without a label the message begins with "Promise"; the next call passes "load", which takes
    // that place.
    auto fulfilled = watch(Promise<int>::resolvedWith(5).log("net"));
    auto rejected = watch(Promise<int>::rejectedWith("no").log("net", "load"));
    auto failing = watch(Promise<std::string>::resolvedWith("boom").log("net", "x"));
    flush();
    // The logger writes to lines by reference and would outlive it if it stayed registered.
    Promise<>::unregisterLogger(logger);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].message, "Promise resolved with value: 5");
    EXPECT_EQ(lines[0].level, orvane::LogLevel::DEBUG);
    EXPECT_EQ(lines[1].message, "load rejected with reason: no");
    EXPECT_EQ(lines[1].level, orvane::LogLevel::ERROR);
    EXPECT_EQ(lines[1].category, "net");
    EXPECT_EQ(fulfilled->value, 5);
    EXPECT_EQ(*rejected->reason, "no");
    EXPECT_EQ(failing->value, "boom"); // the outcome passes on
    EXPECT_EQ(uncaughtTexts(), (std::vector<std::string>{"logger failed"}));
}
