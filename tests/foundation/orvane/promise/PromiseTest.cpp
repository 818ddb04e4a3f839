/*
 * Pins down how one promise behaves: when callbacks run, how values, throws, returned promises and
 * foreign thenables settle a chain, and what progress, cancel, after, always and done do. Settling
 * changes the promise's state at once, whereas outcome callbacks wait in the shared CallbackQueue
 * for flush(); tests can therefore check state before the flush and callbacks after it. Progress
 * callbacks are the exception and run inside the call that reports. Errors raised outside a
 * promise are collected by the fixture in uncaught, and tests that read Log::traces() reset the
 * log first.
 */
#include "PromiseTesting.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/promise/CallbackQueue.h"
#include "orvane/promise/CancellationError.h"
#include "orvane/promise/RethrownError.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace promise_testing;
using orvane::CancellationError;
using orvane::Deferred;
using orvane::Log;

namespace {

class Core : public PromiseTest {
protected:
    // A zero-delay timer set after a settlement fires after the flush that the settlement
    // queued, but before any flush queued later.
    void mark(const char* name) {
        // Only the pointer is captured, and it is read when the timer fires, so name must still be
        // valid then; a string literal is.
        loop.loop().setTimeout(0, [this, name] { events.push_back(name); });
    }
    std::vector<std::string> events;
};

// A foreign thenable that calls back as scripted, at once.
struct Thenable {
    std::vector<std::string> script; // "f:N" fulfils with N, "r:X" rejects with X, "throw"
    // Steps run in order inside the call. "throw" leaves the loop, so later steps would not run;
    // for the others the text after the two-character prefix is the payload, as in "f:12" for 12.
    void then(std::function<void(const int&)> onFulfilled, std::function<void(const Reason&)> onRejected) const {
        for (const auto& step : script) {
            if (step == "throw")
                throw std::runtime_error("broken thenable");
            if (step[0] == 'f')
                onFulfilled(std::stoi(step.substr(2)));
            if (step[0] == 'r')
                onRejected(Reason(step.substr(2)));
        }
    }
};

} // namespace

TEST_F(Core, CallbacksRunFromTheQueueInRegistrationOrderAndChainsFinishInOneFlush) {
    Deferred<int> d;
    d.resolve(1);
    auto p = d.promise();
    // "b" can be queued only once "a" has run, which puts it behind "c". It still runs in the same
    // flush, ahead of the timer set by mark().
    p.then([&](int v) { events.push_back("a" + std::to_string(v)); }).then([&] { events.push_back("b"); });
    p.then([&](int v) { events.push_back("c" + std::to_string(v)); });
    EXPECT_TRUE(events.empty()); // never inside then, even on a settled promise
    mark("next timer");
    flush();
    EXPECT_EQ(events, (std::vector<std::string>{"a1", "c1", "b", "next timer"}));
}

TEST_F(Core, CallbacksNeverRunInsideResolveRejectOrCancel) {
    Deferred<int> fulfilled, rejected, cancelled;
    int calls = 0;
    // Takes no parameter: a callback may ignore the value or the reason it would be given.
    auto count = [&] { ++calls; };
    fulfilled.promise().then(count);
    rejected.promise().otherwise(count);
    cancelled.promise().otherwise(count);
    fulfilled.resolve(1);
    rejected.reject("no");
    cancelled.promise().cancel("cancelled");
    EXPECT_EQ(calls, 0);
    flush();
    EXPECT_EQ(calls, 3);
}

TEST_F(Core, ValuesThrownErrorsAndReturnedPromisesSettleTheChainInOrder) {
    Deferred<int> start;
    Deferred<std::string> later;
    // The value 2 is doubled to 4, which makes the second step throw. The third step is passed
    // over, and the handler receives "four" and returns a promise that is still pending. The chain
    // stops there until that promise gives "abc", whose length, 3, is the final value.
    auto out = watch(start.promise()
                         .then([&](int v) {
                             events.push_back("double");
                             return v * 2;
                         })
                         .then([&](int v) -> int {
                             events.push_back("throw");
                             if (v == 4)
                                 throw std::string("four");
                             return v;
                         })
                         .then([&](int) {
                             events.push_back("skipped");
                             return std::string();
                         })
                         .otherwise([&](const Reason& r) {
                             events.push_back("caught " + r.text());
                             return later.promise();
                         })
                         .then([&](const std::string& s) {
                             events.push_back("adopted " + s);
                             return s.size();
                         }));
    start.resolve(2);
    flush();
    EXPECT_EQ(events, (std::vector<std::string>{"double", "throw", "caught four"}));
    // The handler's promise is unsettled, so the chain is too, even though every callback that
    // could run has run.
    EXPECT_FALSE(out->value);
    later.resolve("abc");
    flush();
    EXPECT_EQ(events.back(), "adopted abc");
    EXPECT_EQ(out->value, 3u);
}

TEST_F(Core, WhatACallbackThrowsBecomesTheReason) {
    auto fromText = watch(Promise<int>::resolvedWith(1).then([](int) -> int { throw std::string("notReady"); }));
    // A thrown Reason is taken as it is and not wrapped in another; its text can be compared
    // directly.
    auto fromReason = watch(Promise<int>::resolvedWith(1).then([](int) -> int { throw Reason("cancelled"); }));
    auto fromError = watch(Promise<int>::resolvedWith(1).then([](int) -> int { throw std::out_of_range("index"); }));
    auto fromOther = watch(Promise<int>::resolvedWith(1).then([](int) -> int { throw 42; }));
    flush();
    EXPECT_EQ(*fromText->reason, "notReady");
    EXPECT_EQ(*fromReason->reason, "cancelled");
    ASSERT_TRUE(fromError->reason->isError());
    // The exception keeps its dynamic type and can be asked for by it.
    ASSERT_NE(fromError->reason->as<std::out_of_range>(), nullptr);
    EXPECT_EQ(fromError->reason->message(), "index");
    EXPECT_TRUE(fromOther->reason->isError()); // kept, though not a std::exception
    EXPECT_EQ(fromOther->reason->as<std::exception>(), nullptr);
}

TEST_F(Core, MissingCallbacksPassTheOutcomeOnAtOnce) {
    Deferred<int> d;
    // Absent and null callbacks are treated alike, and two such links in a row still settle
    // together with the source.
    auto passed = d.promise().then().then(nullptr, nullptr);
    // With only a fulfilment callback given, a rejection goes straight through to the derived
    // promise.
    auto failed = Promise<int>::rejectedWith("gone").then([](int v) { return v; });
    d.resolve(7);
    EXPECT_TRUE(passed.resolved()); // settled inside the completion, without the queue
    EXPECT_TRUE(failed.rejected());
    auto out = watch(passed);
    flush();
    EXPECT_EQ(out->value, 7);
}

TEST_F(Core, ProgressReachesDirectListenersSynchronously) {
    Deferred<int> d;
    std::vector<double> seen;
    // The third argument listens for progress; the second, for rejections, is left out with a
    // null.
    auto derived = d.promise().then([](int v) { return v; }, nullptr, [&](double p) { seen.push_back(p); });
    d.progress(0.5);
    EXPECT_EQ(seen, (std::vector<double>{0.5}));
    EXPECT_DOUBLE_EQ(d.promise().currentProgress(), 0.5);
    EXPECT_DOUBLE_EQ(derived.currentProgress(), 0); // progress reaches direct listeners only
    // Fulfilling reports progress 1 to the listeners before it returns. The derived promise
    // reaches 1 only in the flush, when its own callback has run and it fulfils.
    d.resolve(1);
    EXPECT_EQ(seen, (std::vector<double>{0.5, 1})); // before the fulfilment is queued
    EXPECT_DOUBLE_EQ(d.promise().currentProgress(), 1);
    flush();
    EXPECT_DOUBLE_EQ(derived.currentProgress(), 1);

    // On a fulfilled promise: called with 1 inside then; the derived promise fulfils at once.
    double late = -1;
    auto passed = d.promise().then(nullptr, nullptr, [&](double p) { late = p; });
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(passed.resolved());

    // On rejection progress callbacks hear nothing and the progress stays.
    Deferred<int> r;
    int heard = 0;
    // Hears the report of 0.25 and nothing on rejection, hence a count of one.
    r.promise().then(nullptr, nullptr, [&] { ++heard; });
    r.progress(0.25);
    r.reject("no");
    EXPECT_EQ(heard, 1);
    EXPECT_DOUBLE_EQ(r.promise().currentProgress(), 0.25);
}

TEST_F(Core, ProgressCallbackThrowingReachesTheReporterButNotTheCompletion) {
    Log::resetForTesting();
    Deferred<int> d;
    std::vector<std::string> seen;
    // The same throw has two effects. During progress() it reaches the caller and ends the round,
    // so the second listener is not told. During resolve() it is only logged; the second listener
    // is told and the fulfilment goes ahead.
    d.promise().then(nullptr, nullptr, [&](double p) {
        seen.push_back("first");
        if (p < 1)
            throw std::runtime_error("bad report");
        throw std::runtime_error("bad final report");
    });
    // Registered behind the throwing callback, so its entries in seen show whether the round went
    // on.
    auto second = watch(d.promise().then([](int v) { return v; }, nullptr, [&] { seen.push_back("second"); }));
    EXPECT_THROW(d.progress(0.5), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"})); // the one behind missed that report
    d.resolve(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first", "second"}));
    flush();
    EXPECT_EQ(second->value, 3);
    EXPECT_NE(Log::traces().find("bad final report"), std::string::npos);
}

TEST_F(Core, AProgressCallbackMaySettleItsOwnPromise) {
    Deferred<int> d;
    // Resolving from inside the report sends a further report of 1 to this same callback; the test
    // p < 1 keeps that one from resolving again. The derived promise has no fulfilment callback
    // and so takes over the 9.
    auto out = watch(d.promise().then(nullptr, nullptr, [&](double p) {
        if (p < 1)
            d.resolve(9);
    }));
    auto other = watch(d.promise());
    d.progress(0.5);
    EXPECT_TRUE(d.promise().resolved());
    flush();
    EXPECT_EQ(out->value, 9);
    EXPECT_EQ(other->value, 9);
}

TEST_F(Core, AdoptionFollowsTheAdoptedPromiseOneStepLater) {
    Deferred<int> inner;
    Deferred<long> outer; // a promise of another type whose value converts
    // From here outer follows inner but is not completed; its state changes only when inner's
    // outcome comes through the queue.
    outer.resolve(inner.promise());
    EXPECT_FALSE(outer.promise().completed());
    auto out = watch(outer.promise());
    inner.resolve(5);
    // inner has its value by now, yet outer learns of it from a queued callback, so one flush lies
    // between the two.
    EXPECT_FALSE(outer.promise().completed());
    flush();
    EXPECT_EQ(out->value, 5L);

    // A promise handed in already rejected passes on its reason in the same way.
    auto rejected = watch(Promise<int>::resolvedWith(Promise<int>::rejectedWith("lost")));
    flush();
    EXPECT_EQ(*rejected->reason, "lost");
}

TEST_F(Core, ASettlementWhileAdoptingWinsAndTheLateOutcomeIsIgnored) {
    Deferred<int> inner, outer;
    outer.resolve(inner.promise());
    // While it follows inner, outer can still be settled directly. When inner's value arrives it
    // finds outer rejected and is dropped, so the watcher hears one outcome.
    outer.reject("first");
    inner.resolve(1);
    auto out = watch(outer.promise());
    flush();
    EXPECT_EQ(*out->reason, "first");
    EXPECT_EQ(out->calls, 1);
}

TEST_F(Core, ResolvingWithItselfRejectsWithATypeError) {
    Log::resetForTesting();
    Deferred<int> d;
    // Following itself would leave the promise waiting for ever, so it is rejected with an error,
    // which is also written to the log.
    d.resolve(d.promise());
    auto out = watch(d.promise());
    flush();
    ASSERT_TRUE(out->reason->isError());
    EXPECT_EQ(out->reason->message(), "A Promise cannot be resolved with itself.");
    EXPECT_NE(Log::traces().find("A Promise cannot be resolved with itself."), std::string::npos);
}

TEST_F(Core, AForeignThenableCountsOnlyItsFirstCall) {
    struct Case {
        std::vector<std::string> script;
        std::optional<int> value;
        std::string reason;
    };
    // Each script is followed by its expected outcome. The value is empty when a rejection is
    // expected, and only then is the reason text compared.
    const std::vector<Case> cases{
        {{"f:1", "f:2"}, 1, ""},
        {{"f:1", "r:no"}, 1, ""},
        {{"r:no", "f:1"}, std::nullopt, "no"},
        {{"f:3", "throw"}, 3, ""}, // already called back: the throw is only logged
        {{"throw"}, std::nullopt, "broken thenable"},
    };
    Log::resetForTesting();
    for (const auto& c : cases) {
        // An object with a then() of its own is followed, not stored as the value.
        auto out = watch(Promise<int>::resolvedWith(Thenable{c.script}));
        flush();
        EXPECT_EQ(out->calls, 1);
        EXPECT_EQ(out->value, c.value) << c.script[0];
        if (!c.value) {
            EXPECT_EQ(out->reason->message(), c.reason);
        }
    }
    EXPECT_NE(Log::traces().find("value.then: broken thenable"), std::string::npos);
}

TEST_F(Core, SettlingOnceIgnoresLaterResolveRejectAndCancel) {
    Deferred<int> rejectedFirst;
    rejectedFirst.reject("first");
    // A second settlement is ignored without an error, so code that settles late needs no check of
    // its own.
    rejectedFirst.resolve(1);
    EXPECT_TRUE(rejectedFirst.promise().rejected());

    Deferred<int> fulfilledFirst;
    fulfilledFirst.resolve(1);
    fulfilledFirst.promise().cancel("cancelled");
    fulfilledFirst.reject("late");
    EXPECT_TRUE(fulfilledFirst.promise().resolved());
    EXPECT_FALSE(fulfilledFirst.promise().rejected());

    auto a = watch(rejectedFirst.promise());
    auto b = watch(fulfilledFirst.promise());
    flush();
    EXPECT_EQ(*a->reason, "first");
    EXPECT_EQ(b->value, 1);
}

TEST_F(Core, CancelRejectsWithACancellationAndStopsNothing) {
    Deferred<int> producer;
    auto derived = producer.promise().then([](int v) { return v + 1; });
    auto out = watch(derived);
    // Affects the derived promise alone. The producer neither hears of it nor stops, and fulfils
    // as usual below.
    derived.cancel("cancelled");
    EXPECT_TRUE(derived.rejected()); // at once
    EXPECT_FALSE(out->reason);       // callbacks wait for the flush
    producer.resolve(1);             // the work goes on and finds nothing to do
    flush();
    // The cancellation is an error object of its own type that carries the given text as its
    // message.
    ASSERT_NE(out->reason->as<CancellationError>(), nullptr);
    EXPECT_TRUE(out->reason->isCancellation());
    EXPECT_EQ(out->reason->message(), "cancelled");
    EXPECT_FALSE(*out->reason == "cancelled");  // not the plain text code
    EXPECT_TRUE(producer.promise().resolved()); // the source is untouched
    EXPECT_EQ(out->calls, 1);
}

TEST_F(Core, AfterTurnsARejectionIntoAFulfilment) {
    // The callback runs for either outcome, and what it returns becomes the new value.
    auto out = watch(Promise<int>::rejectedWith("no").after([] { return 5; }));
    auto withArgs = watch(Promise<int>::resolvedWith(2).after([](const auto& outcome) {
        // The generic callback is compiled for the value and for the reason. if constexpr drops
        // the multiplication where the argument is a Reason, which could not be multiplied. Here 2
        // gives 20.
        if constexpr (std::is_same_v<std::decay_t<decltype(outcome)>, int>) {
            return outcome * 10;
        } else {
            return -1;
        }
    }));
    flush();
    EXPECT_EQ(out->value, 5);
    EXPECT_EQ(withArgs->value, 20);
}

TEST_F(Core, AlwaysPassesTheOutcomeOnAndRaisesThrownErrorsLater) {
    int called = 0;
    auto kept = watch(Promise<int>::resolvedWith(4).always([&] { ++called; }));
    auto keptReason = watch(Promise<int>::rejectedWith("no").always([&] {
        ++called;
        // An exception thrown here doesn't replace the reason "no"; it is raised outside the
        // promise and ends up in uncaught.
        throw std::runtime_error("cleanup failed");
    }));
    auto text = watch(Promise<int>::resolvedWith(4).always([] { throw std::string("text"); }));
    flush();
    EXPECT_EQ(called, 2);
    EXPECT_EQ(kept->value, 4);
    EXPECT_EQ(*keptReason->reason, "no");
    EXPECT_EQ(*text->reason, "text"); // not an error object: it rejects
    EXPECT_EQ(uncaughtTexts(), (std::vector<std::string>{"cleanup failed"}));
}

TEST_F(Core, DoneRaisesARejectionOutsideThePromise) {
    auto error = std::make_exception_ptr(std::logic_error("broken"));
    // done() ends a chain: a rejection that arrives there is raised from the loop instead of being
    // dropped.
    Promise<int>::rejectedWith(Reason(error)).done();
    Promise<void>::rejectedWith("notReady").done();
    Promise<int>::resolvedWith(1).done();
    Deferred<int> pending;
    // Neither the fulfilled promise above nor this pending one has anything to raise yet, so the
    // count after the flush is two.
    pending.promise().done();
    flush();
    ASSERT_EQ(uncaught.size(), 2u);
    // An error object comes with the text of where done() was called, the error itself nested.
    const std::string text = uncaughtTexts()[0];
    // rfind with position 0 finds the text only at the very start. Just this prefix is compared,
    // because the call place that follows depends on the build.
    EXPECT_EQ(text.rfind(orvane::Err::textOf(std::logic_error("broken")) + "\nRethrown from:\n\tat ", 0), 0u) << text;
    try {
        std::rethrow_exception(uncaught[0]);
    } catch (const orvane::RethrownError& rethrown) {
        try {
            // Throws the nested error if there is one; getting past it means nothing was nested.
            std::rethrow_if_nested(rethrown);
            ADD_FAILURE() << "nothing nested";
        } catch (const std::logic_error& original) {
            EXPECT_STREQ(original.what(), "broken");
        }
    }
    EXPECT_EQ(uncaughtTexts()[1], "text:notReady");
    // done() stays in force on a pending promise, so the rejection is raised whenever it comes.
    pending.reject("late");
    flush();
    EXPECT_EQ(uncaught.size(), 3u);
}

TEST_F(Core, AnUnhandledRejectionIsDropped) {
    // Nobody handles the derived promise's rejection, and without done() nothing is raised.
    Promise<int>::rejectedWith("ignored").then([](int v) { return v; });
    flush();
    EXPECT_TRUE(uncaught.empty());
}

TEST_F(Core, MoreCallbacksThanThePreSizedSlotsAllRunInOrder) {
    // 500 more than the queue has slots for at the start, so it has to grow while being filled and
    // must keep the order.
    const int n = static_cast<int>(orvane::CallbackQueue::INITIAL_SLOTS) + 500;
    Deferred<int> d;
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        d.promise().then([&order, i] { order.push_back(i); });
    d.resolve(0);
    // The queue is shared by the whole program, so this exact count also needs it to have been
    // empty before the test.
    EXPECT_EQ(orvane::CallbackQueue::instance().queuedCallbackCount(), static_cast<std::size_t>(n));
    flush();
    ASSERT_EQ(order.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(order[i], i);
    EXPECT_EQ(orvane::CallbackQueue::instance().queuedCallbackCount(), 0u);
}

TEST_F(Core, AQueueLeftByAVanishedLoopDoesNotStallTheNextOne) {
    bool stale = false;
    {
        // The callback is queued while this loop lives and is never flushed, which leaves the
        // shared queue filled with its timer gone.
        testing_support::ManualLoop gone;
        Promise<int>::resolvedWith(1).then([&] { stale = true; });
    } // its flush timer goes with it
    bool fresh = false;
    // Must get a flush timer on the present loop. If the queue still counted on the old timer,
    // this callback would wait for ever.
    Promise<int>::resolvedWith(1).then([&] { fresh = true; });
    flush();
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(stale); // what was queued for the vanished loop is dropped, not run here
}

TEST_F(Core, EmptyPromiseIsRefusedAtTheCall) {
    Promise<int> none;
    EXPECT_FALSE(none.valid());
    // Using an empty promise directly throws at the call, while resolving with one, as below,
    // gives a promise that rejects.
    EXPECT_THROW(none.then([] {}), std::logic_error);
    auto adopted = watch(Promise<int>::resolvedWith(none));
    flush();
    EXPECT_TRUE(adopted->reason);
}

TEST_F(Core, ALongPendingChainIsReleasedWithoutDeepRecursion) {
    // Each registration owns the next promise: dropping the head must not recurse per link.
    auto token = std::make_shared<int>(0);
    // On the heap so that the head of the chain can be dropped at a chosen moment with reset().
    auto d = std::make_unique<Deferred<int>>();
    Promise<int> p = d->promise();
    for (int i = 0; i < 200000; ++i)
        p = p.then([token](int v) { return v + 1; });
    // One reference from the test and one from each of the 200000 callbacks, so the whole chain is
    // alive.
    EXPECT_EQ(token.use_count(), 200001);
    // Lets go of the tail first; the links are still owned from the head, and the reset that
    // follows releases them all.
    p = Promise<int>();
    d.reset();
    // Back to the test's own reference: no callback was left behind, and the release did not
    // exhaust the stack.
    EXPECT_EQ(token.use_count(), 1);
}
