// The one asynchronous result type, Promise<T> (T may be void; Promise<> holds a Value): outcome
// callbacks run later from the shared queue, returned promises are adopted, throws reject.
// Statics take any element type: Promise<>::all(a, b), Promise<int>::resolvedWith(3).
#pragma once

#include "orvane/promise/CancellationError.h"
#include "orvane/promise/Consequence.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Resolver.h"
#include "orvane/promise/logger/LogLevel.h"
#include "orvane/promise/logger/PromiseLoggers.h"
#include "orvane/utils/Value.h"
#include "orvane/utils/functions.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Animatable.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace orvane {

namespace promise_detail {

// The element type of a combinator entry: the value of a promise, or a plain value itself.
template <class E> struct Element { using type = E; };
template <class X> struct Element<Promise<X>> { using type = X; };
template <class E> using ElementOf = typename Element<std::remove_cvref_t<E>>::type;

// A collection for any, some, map and reduce: a vector of entries, or a promise of one.
template <class C> struct Collection {};
template <class E> struct Collection<std::vector<E>> { using Entry = E; };
template <class E> struct Collection<Promise<std::vector<E>>> { using Entry = E; };
template <class C> using EntryOf = typename Collection<std::remove_cvref_t<C>>::Entry;
template <class C>
concept CollectionType = requires {
    typename Collection<std::remove_cvref_t<C>>::Entry;
};

template <class C> struct IsKeyed : std::false_type {};
template <class K, class E, class L, class A> struct IsKeyed<std::map<K, E, L, A>> : std::true_type {};
template <class K, class E, class L, class A> struct IsKeyed<nlohmann::ordered_map<K, E, L, A>> : std::true_type {};
template <class C> struct IsList : std::false_type {};
template <class E> struct IsList<std::vector<E>> : std::true_type {};
// What all takes as one collection rather than as a single entry.
template <class X>
constexpr bool isListOrKeyed = IsKeyed<std::remove_cvref_t<X>>::value || IsList<std::remove_cvref_t<X>>::value;

// An absent entry (an empty promise) counts as neither fulfilled nor rejected.
template <class E> bool isPresent(const E& entry) {
    if constexpr (isPromise<E>) {
        return entry.valid();
    } else {
        return true;
    }
}

template <class F> void checkFunction(const char* operation, const F& function) {
    static_assert(!std::is_same_v<F, std::nullptr_t>, "Invalid parameter: expected a function.");
    if constexpr (std::is_constructible_v<bool, const F&>) {
        if (!static_cast<bool>(function)) {
            throw std::logic_error(std::string(operation) + ": Invalid parameter: expected a function.");
        }
    }
}

void appendDescription(std::string& out, const Value& value);
void appendDescription(std::string& out, double number);

// A value as text for the promise's log lines; "[object]" for what has no text form.
template <class X> std::string describe(const X& value) {
    std::string out;
    if constexpr (std::is_same_v<X, Value>) {
        appendDescription(out, value);
    } else if constexpr (std::is_convertible_v<const X&, std::string_view>) {
        out = std::string_view(value);
    } else if constexpr (std::is_arithmetic_v<X> && !std::is_same_v<X, bool>) {
        appendDescription(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<X, bool>) {
        out = value ? "true" : "false";
    } else if constexpr (std::is_same_v<X, std::monostate>) {
        out = "null";
    } else if constexpr (requires { value.toString(); }) {
        out = value.toString();
    } else if constexpr (std::ranges::range<const X>) {
        bool first = true;
        for (const auto& element : value) {
            if (!first)
                out += ',';
            first = false;
            out += describe(element);
        }
    } else {
        out = "[object]";
    }
    return out;
}

void logSilent(const char* what, const std::string& text);
// Hands an outcome to the promise loggers; an error object one throws surfaces at the next tick.
void logOutcome(const std::string& category, int level, const std::string& message);
// Where a rejection was asked to be raised: the return addresses of the call stack, named only
// when an error is raised.
struct CallSite {
    static constexpr int kFrames = 24;
    void* frames[kFrames];
    int count = 0;
    static CallSite here();
};
// Raises the reason as an uncaught error at the next tick, outside every promise: an error object
// as a RethrownError (its text, a line break, "Rethrown from:" and the call site's stack, with
// the error nested inside), any other reason as itself.
void scheduleRethrowError(const Reason& reason, const CallSite& site = {});

template <class X, class F, class R> void listen(const Promise<X>& promise, F onFulfilled, R onRejected) {
    promise.resolver()->add(
        std::make_unique<ListenConsequence<X, F, R>>(std::move(onFulfilled), std::move(onRejected)));
}

} // namespace promise_detail

template <class T = Value> class Promise {
public:
    using value_type = T;
    using Stored = promise_detail::Stored<T>;
    // Asked by when() in registration order; an empty promise stands for "not mine".
    using Adapter = std::function<Promise<T>(const Stored&)>;
    using AdapterPtr = std::shared_ptr<const Adapter>;

    // No state: an absent entry for the combinators, or a promise to be assigned later.
    Promise() = default;
    explicit Promise(std::shared_ptr<Resolver<T>> resolver) : resolver_(std::move(resolver)) {}

    bool valid() const { return resolver_ != nullptr; }
    const std::shared_ptr<Resolver<T>>& resolver() const { return resolver_; }
    bool operator==(const Promise& other) const { return resolver_ == other.resolver_; }

    // Callbacks take nothing or the value / the reason / the progress, and return a value,
    // nothing, or a promise to adopt. A missing (null) callback passes the outcome on.
    template <class F = std::nullptr_t, class R = std::nullptr_t, class P = std::nullptr_t>
    Promise<promise_detail::ThenResult<T, F, R>> then(F&& onFulfilled = nullptr, R&& onRejected = nullptr,
                                                      P&& onProgress = nullptr) const {
        using U = promise_detail::ThenResult<T, F, R>;
        auto derived = std::make_shared<Resolver<U>>();
        state("then").add(
            std::make_unique<promise_detail::ThenConsequence<T, U, std::decay_t<F>, std::decay_t<R>, std::decay_t<P>>>(
                std::forward<F>(onFulfilled), std::forward<R>(onRejected), std::forward<P>(onProgress), derived));
        return Promise<U>(std::move(derived));
    }
    template <class R> auto otherwise(R&& onRejected) const { return then(nullptr, std::forward<R>(onRejected)); }
    template <class F> auto success(F&& onSuccess) const { return then(std::forward<F>(onSuccess)); }
    // One callback for both outcomes; what it returns fulfils, so a handled rejection turns into a fulfilment.
    template <class F> auto after(F&& onAfter) const {
        std::decay_t<F> forRejection(onAfter);
        return then(std::forward<F>(onAfter), std::move(forRejection));
    }
    // Settles like this promise once onCompleted has run with no argument.
    template <class F> Promise<T> always(F&& onCompleted) const {
        auto derived = std::make_shared<Resolver<T>>();
        state("always").add(std::make_unique<promise_detail::AlwaysConsequence<T, std::decay_t<F>>>(
            std::forward<F>(onCompleted), derived));
        return Promise<T>(std::move(derived));
    }
    // A rejection of this promise is raised as an uncaught error at the next tick; an error object
    // comes as a RethrownError that names this call's stack.
    void done() const {
        state("done");
        promise_detail::listen(*this, nullptr, [site = promise_detail::CallSite::here()](const Reason& reason) {
            promise_detail::scheduleRethrowError(reason, site);
        });
    }
    // Rejects this promise with a CancellationError(reason) unless it is settled; stops no work.
    void cancel(const std::string& reason) const {
        if (!state("cancel").completed())
            resolver_->reject(CancellationError(reason));
    }

    double currentProgress() const { return state("currentProgress").currentProgress(); }
    bool completed() const { return state("completed").completed(); }
    bool resolved() const { return state("resolved").resolved(); }
    bool rejected() const { return state("rejected").rejected(); }

    // On fulfilment the derived promise resolves with the given value (adopting a promise);
    // a rejection passes on.
    template <class V> auto use(V&& value) const {
        return then([kept = std::forward<V>(value)]() mutable { return std::move(kept); });
    }
    // Passes a fulfilment on after the given milliseconds; a rejection passes on at once.
    Promise<T> wait(double milliseconds) const {
        if constexpr (std::is_void_v<T>) {
            return then([milliseconds] { return timer(milliseconds); });
        } else {
            return then([milliseconds](const T& value) { return delay(value, milliseconds); });
        }
    }
    // Always fulfils with nothing; the outcome is logged at debug level and swallowed.
    Promise<void> silent() const {
        auto onRejected = [](const Reason& reason) { promise_detail::logSilent("silent: error", reason.toString()); };
        if constexpr (std::is_void_v<T>) {
            return then([] { promise_detail::logSilent("silent: success", "null"); }, onRejected);
        } else {
            return then(
                [](const T& value) { promise_detail::logSilent("silent: success", promise_detail::describe(value)); },
                onRejected);
        }
    }
    // Logs the outcome through the promise loggers and passes it on unchanged.
    Promise<T> log(const std::string& category, const std::string& identifier = {}) const {
        std::string name = identifier.empty() ? std::string("Promise") : identifier;
        auto onRejected = [category, name](const Reason& reason) -> T {
            promise_detail::logOutcome(category, LogLevel::ERROR, name + " rejected with reason: " + reason.toString());
            throw reason;
        };
        if constexpr (std::is_void_v<T>) {
            return then(
                [category, name] {
                    promise_detail::logOutcome(category, LogLevel::DEBUG, name + " resolved with value: null");
                },
                onRejected);
        } else {
            return then(
                [category, name](const T& value) -> T {
                    promise_detail::logOutcome(category, LogLevel::DEBUG,
                                               name + " resolved with value: " + promise_detail::describe(value));
                    return value;
                },
                onRejected);
        }
    }

    // ---- Statics ----

    // A new promise resolved with the value; a promise or thenable is adopted.
    template <class V> static Promise<T> resolvedWith(V&& value) {
        auto resolver = std::make_shared<Resolver<T>>();
        resolver->resolve(std::forward<V>(value));
        return Promise<T>(std::move(resolver));
    }
    static Promise<T> resolvedWith() requires std::is_void_v<T> {
        auto resolver = std::make_shared<Resolver<T>>();
        resolver->resolve();
        return Promise<T>(std::move(resolver));
    }
    static Promise<T> rejectedWith(Reason error) {
        auto resolver = std::make_shared<Resolver<T>>();
        resolver->reject(std::move(error));
        return Promise<T>(std::move(resolver));
    }
    // Never settles: what is returned once nothing must follow any more.
    static Promise<T> endless() { return Promise<T>(std::make_shared<Resolver<T>>()); }

    // The first promise an adapter makes for the value, else resolvedWith(value).
    template <class V> static Promise<T> when(V&& value) {
        if constexpr (!promise_detail::isPromise<V> && std::is_constructible_v<Stored, const V&>) {
            if (!adapterList().empty()) {
                const Stored asked(value);
                const auto adapters = adapterList(); // an adapter may unregister itself
                for (const auto& adapter : adapters) {
                    Promise<T> made = (*adapter)(asked);
                    if (made.valid())
                        return made;
                }
            }
        }
        return resolvedWith(std::forward<V>(value));
    }
    static void registerAdapter(AdapterPtr adapter) {
        auto& list = adapterList();
        if (adapter && std::find(list.begin(), list.end(), adapter) == list.end())
            list.push_back(std::move(adapter));
    }
    static void unregisterAdapter(const AdapterPtr& adapter) { std::erase(adapterList(), adapter); }

    // Whether a value is adopted by the resolution procedure.
    template <class V>
    static constexpr bool isThenable =
        promise_detail::isPromise<V> || promise_detail::ForeignThenable<std::remove_cvref_t<V>, T>;

    // A promise of every result, in input order: a vector gives a vector (nothing for promises
    // of nothing), a map gives a map with the same keys, and separate arguments a tuple. Entries
    // may be promises or plain values; an empty promise is a hole whose slot stays default.
    // The first rejection wins.
    template <class E> static auto all(std::vector<E> entries) {
        using S = promise_detail::Stored<promise_detail::ElementOf<E>>;
        return allOf(std::move(entries), [](std::vector<S>&& results) {
            if constexpr (!std::is_void_v<promise_detail::ElementOf<E>>)
                return std::move(results);
        });
    }
    template <class K, class E, class L, class A> static auto all(const std::map<K, E, L, A>& entries) {
        return allKeyed<std::map<K, promise_detail::Stored<promise_detail::ElementOf<E>>>>(entries);
    }
    template <class K, class E, class L, class A> static auto all(const nlohmann::ordered_map<K, E, L, A>& entries) {
        return allKeyed<nlohmann::ordered_map<K, promise_detail::Stored<promise_detail::ElementOf<E>>>>(entries);
    }
    template <class... E>
    requires(sizeof...(E) != 1 || !(promise_detail::isListOrKeyed<E> && ...)) static auto all(E&&... entries) {
        using Out = std::tuple<promise_detail::Stored<promise_detail::ElementOf<E>>...>;
        auto promises = std::make_tuple(entryPromise(std::forward<E>(entries))...);
        return Promise<void>::resolvedWith().then(
            [promises = std::move(promises)]() { return joinTuple<Out>(promises, std::index_sequence_for<E...>{}); });
    }

    // The first value fulfilled; "No Promises were resolved." when none can be.
    template <promise_detail::CollectionType C> static auto any(C&& collection) {
        using S = promise_detail::Stored<promise_detail::ElementOf<promise_detail::EntryOf<C>>>;
        auto onRejected = [](const Reason& reason) -> S {
            if (reason.isError() && reason.message() == "Too few Promises were resolved.") {
                throw std::runtime_error("No Promises were resolved.");
            }
            throw reason;
        };
        return some(std::forward<C>(collection), 1)
            .then([](const std::vector<S>& values) { return values.front(); }, onRejected);
    }

    // The first howMany values fulfilled, in order of fulfilment; "Too few Promises were
    // resolved." once that many can no longer be.
    template <promise_detail::CollectionType C> static auto some(C&& collection, std::size_t howMany) {
        using E = promise_detail::EntryOf<C>;
        using S = promise_detail::Stored<promise_detail::ElementOf<E>>;
        using Out = std::vector<S>;
        return collectionPromise(std::forward<C>(collection)).then([howMany](const std::vector<E>& entries) {
            const auto present = static_cast<std::size_t>(
                std::count_if(entries.begin(), entries.end(), [](const E& e) { return promise_detail::isPresent(e); }));
            if (present < howMany)
                return Promise<Out>::rejectedWith(std::runtime_error("Too few Promises were resolved."));
            if (howMany == 0)
                return Promise<Out>::resolvedWith(Out{});
            struct State {
                Out values;
                std::size_t rejections = 0;
                bool delivered = false;
                Deferred<Out> deferred;
            };
            auto state = std::make_shared<State>();
            state->values.reserve(howMany);
            const std::size_t impossibleAt = present - howMany + 1;
            for (const E& entry : entries) {
                if (!promise_detail::isPresent(entry))
                    continue;
                promise_detail::listen(
                    entryPromise(entry),
                    [state, howMany](const auto&... value) {
                        if (state->delivered)
                            return;
                        state->values.push_back(S(value...));
                        if (state->values.size() == howMany) {
                            state->delivered = true;
                            state->deferred.resolve(std::move(state->values));
                        }
                    },
                    [state, impossibleAt](const Reason&) {
                        if (++state->rejections == impossibleAt) {
                            state->deferred.reject(std::runtime_error("Too few Promises were resolved."));
                        }
                    });
            }
            return state->deferred.promise();
        });
    }

    // The mapped results by index. mapFunction takes (value, index), as many as it declares,
    // and may return a promise; the mappings run as their entries fulfil. First rejection wins.
    template <promise_detail::CollectionType C, class F> static auto map(C&& collection, F mapFunction) {
        promise_detail::checkFunction("map", mapFunction);
        using E = promise_detail::EntryOf<C>;
        using X = promise_detail::ElementOf<E>;
        static_assert(!std::is_void_v<X>, "map: the entries have no values");
        using Raw = OptionalResult<F&, const X&, std::size_t>;
        using S = promise_detail::Stored<promise_detail::Unwrapped<Raw>>;
        using Out = std::vector<S>;
        auto function = std::make_shared<F>(std::move(mapFunction));
        return collectionPromise(std::forward<C>(collection)).then([function](const std::vector<E>& entries) {
            struct State {
                Out results;
                std::size_t remaining;
                Deferred<Out> deferred;
                void store(std::size_t index, S value) {
                    results[index] = std::move(value);
                    if (--remaining == 0)
                        deferred.resolve(std::move(results));
                }
            };
            auto state = std::make_shared<State>(State{Out(entries.size()), entries.size(), {}});
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (!promise_detail::isPresent(entries[i])) {
                    --state->remaining;
                    continue;
                }
                promise_detail::listen(
                    entryPromise(entries[i]),
                    [state, function, i](const X& value) {
                        try {
                            if constexpr (promise_detail::isPromise<Raw>) {
                                auto mapped = Promise<promise_detail::Unwrapped<Raw>>::resolvedWith(
                                    optionally(*function, value, i));
                                promise_detail::listen(
                                    mapped, [state, i](const auto&... result) { state->store(i, S(result...)); },
                                    [state](const Reason& reason) { state->deferred.reject(reason); });
                            } else if constexpr (std::is_void_v<Raw>) {
                                optionally(*function, value, i);
                                state->store(i, S{});
                            } else {
                                state->store(i, S(optionally(*function, value, i)));
                            }
                        } catch (...) {
                            state->deferred.reject(Reason::fromCurrentException());
                        }
                    },
                    [state](const Reason& reason) { state->deferred.reject(reason); });
            }
            if (state->remaining == 0)
                state->deferred.resolve(std::move(state->results));
            return state->deferred.promise();
        });
    }

    // Folds the entries in index order. reduceFunction takes (previous, current, index,
    // collection), as many as it declares, and may return a promise; each step waits for the
    // one before it and for its entry. Without an initial value the first present entry starts
    // the fold, and an empty collection gives a default value (null for a Value).
    template <promise_detail::CollectionType C, class F> static auto reduce(C&& collection, F reduceFunction) {
        using X = promise_detail::ElementOf<promise_detail::EntryOf<C>>;
        return reduceFrom<X>(std::forward<C>(collection), std::move(reduceFunction), std::optional<Promise<X>>());
    }
    template <promise_detail::CollectionType C, class F, class I>
    static auto reduce(C&& collection, F reduceFunction, I&& initialValue) {
        using A = promise_detail::Unwrapped<I>;
        return reduceFrom<A>(std::forward<C>(collection), std::move(reduceFunction),
                             std::optional<Promise<A>>(Promise<A>::resolvedWith(std::forward<I>(initialValue))));
    }

    // Resolved with the promise or value once the time has passed (a promise is adopted only
    // then, so the result settles at the later of the two).
    template <class V> static auto delay(V&& promiseOrValue, double milliseconds) {
        Deferred<promise_detail::Unwrapped<V>> deferred;
        rt::Loop::current().setTimeout(
            std::max(milliseconds, 0.0),
            [deferred, kept = std::forward<V>(promiseOrValue)]() mutable { deferred.resolve(std::move(kept)); });
        return deferred.promise();
    }

    // Follows the input unless the time runs out first: then "Promise timed out.".
    template <class V> static auto timeout(V&& promiseOrValue, double milliseconds) {
        using X = promise_detail::Unwrapped<V>;
        Deferred<X> deferred;
        rt::Loop::current().setTimeout(std::max(milliseconds, 0.0),
                                       [deferred] { deferred.reject(std::runtime_error("Promise timed out.")); });
        promise_detail::listen(
            entryPromise(std::forward<V>(promiseOrValue)),
            [deferred](const auto&... value) { deferred.resolve(value...); },
            [deferred](const Reason& reason) { deferred.reject(reason); });
        return deferred.promise();
    }

    // Resolved with the value when the animation completes; at once without an animation or
    // for one of no duration. The animation's own completion callback still runs first and is
    // put back afterwards. An animation stopped before its end leaves the promise pending.
    template <class V = bool>
    static Promise<std::decay_t<V>> delayTween(const std::shared_ptr<rt::Animatable>& animation, V&& value = true) {
        using X = std::decay_t<V>;
        if (!animation || animation->totalTime() == 0)
            return Promise<X>::resolvedWith(std::forward<V>(value));
        Deferred<X> deferred;
        rt::Animatable* target = animation.get();
        animation->onComplete = [target, previous = std::move(animation->onComplete), deferred,
                                 kept = X(std::forward<V>(value))] {
            // Copies first: putting the previous callback back destroys this closure.
            auto before = previous;
            auto result = deferred;
            auto outcome = kept;
            if (before)
                before();
            target->onComplete = before;
            result.resolve(std::move(outcome));
        };
        return deferred.promise();
    }

    static void registerLogger(PromiseLoggers::LoggerPtr logger) { PromiseLoggers::registerLogger(std::move(logger)); }
    static void unregisterLogger(const PromiseLoggers::LoggerPtr& logger) { PromiseLoggers::unregisterLogger(logger); }
    // Calls every registered promise logger with all the arguments.
    template <class... A>
    static void log(const std::string& category, int level, const std::string& message, A&&... arguments) {
        PromiseLoggers::log(category, level, message, std::vector<Value>{Value(std::forward<A>(arguments))...});
    }

private:
    template <class> friend class Promise;

    Resolver<T>& state(const char* operation) const {
        if (!resolver_)
            throw std::logic_error(std::string(operation) + ": the promise is empty");
        return *resolver_;
    }

    static std::vector<AdapterPtr>& adapterList() {
        static std::vector<AdapterPtr> list;
        return list;
    }

    static Promise<void> timer(double milliseconds) {
        Deferred<void> deferred;
        rt::Loop::current().setTimeout(std::max(milliseconds, 0.0), [deferred] { deferred.resolve(); });
        return deferred.promise();
    }

    // A combinator entry as a promise: a promise as it is, a plain value through when.
    template <class E> static Promise<promise_detail::ElementOf<E>> entryPromise(E&& entry) {
        if constexpr (promise_detail::isPromise<E>) {
            return std::forward<E>(entry);
        } else {
            return Promise<promise_detail::ElementOf<E>>::when(std::forward<E>(entry));
        }
    }

    template <class C> static Promise<std::vector<promise_detail::EntryOf<C>>> collectionPromise(C&& collection) {
        if constexpr (promise_detail::isPromise<C>) {
            return std::forward<C>(collection);
        } else {
            return Promise<std::vector<promise_detail::EntryOf<C>>>::resolvedWith(std::forward<C>(collection));
        }
    }

    // all over a list: one queue step, then every present entry stores its value at its index;
    // finish turns the complete list into the result.
    template <class E, class Finish> static auto allOf(std::vector<E> entries, Finish finish) {
        return Promise<std::vector<E>>::resolvedWith(std::move(entries))
            .then([finish = std::move(finish)](const std::vector<E>& list) mutable {
                return joinEntries(list, std::move(finish));
            });
    }

    template <class Out, class Map> static auto allKeyed(const Map& entries) {
        using E = typename Map::mapped_type;
        using S = promise_detail::Stored<promise_detail::ElementOf<E>>;
        std::vector<typename Map::key_type> keys;
        std::vector<E> values;
        keys.reserve(entries.size());
        values.reserve(entries.size());
        for (const auto& [key, value] : entries) {
            keys.push_back(key);
            values.push_back(value);
        }
        return allOf(std::move(values), [keys = std::move(keys)](std::vector<S>&& results) {
            Out out;
            for (std::size_t i = 0; i < keys.size(); ++i)
                out.emplace(keys[i], std::move(results[i]));
            return out;
        });
    }

    template <class E, class Finish> static auto joinEntries(const std::vector<E>& entries, Finish finish) {
        using S = promise_detail::Stored<promise_detail::ElementOf<E>>;
        using Out = std::invoke_result_t<Finish&, std::vector<S>&&>;
        struct State {
            std::vector<S> results;
            std::size_t remaining;
            Finish finish;
            Deferred<Out> deferred;
            void settle() {
                if constexpr (std::is_void_v<Out>) {
                    finish(std::move(results));
                    deferred.resolve();
                } else {
                    deferred.resolve(finish(std::move(results)));
                }
            }
        };
        auto state =
            std::make_shared<State>(State{std::vector<S>(entries.size()), entries.size(), std::move(finish), {}});
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!promise_detail::isPresent(entries[i])) {
                --state->remaining;
                continue;
            }
            promise_detail::listen(
                entryPromise(entries[i]),
                [state, i](const auto&... value) {
                    if constexpr (sizeof...(value) == 1)
                        state->results[i] = (value, ...);
                    if (--state->remaining == 0)
                        state->settle();
                },
                [state](const Reason& reason) { state->deferred.reject(reason); });
        }
        if (state->remaining == 0)
            state->settle();
        return state->deferred.promise();
    }

    template <class Out, class Tuple, std::size_t... I>
    static Promise<Out> joinTuple(const Tuple& promises, std::index_sequence<I...>) {
        struct State {
            Out results;
            std::size_t remaining = sizeof...(I);
            Deferred<Out> deferred;
        };
        auto state = std::make_shared<State>();
        (joinAt<I>(state, std::get<I>(promises)), ...);
        if (state->remaining == 0)
            state->deferred.resolve(std::move(state->results));
        return state->deferred.promise();
    }

    template <std::size_t I, class State, class X>
    static void joinAt(const std::shared_ptr<State>& state, const Promise<X>& promise) {
        if (!promise.valid()) {
            --state->remaining;
            return;
        }
        promise_detail::listen(
            promise,
            [state](const auto&... value) {
                if constexpr (sizeof...(value) == 1)
                    std::get<I>(state->results) = (value, ...);
                if (--state->remaining == 0)
                    state->deferred.resolve(std::move(state->results));
            },
            [state](const Reason& reason) { state->deferred.reject(reason); });
    }

    template <class A, class C, class F>
    static Promise<A> reduceFrom(C&& collection, F reduceFunction, std::optional<Promise<A>> initial) {
        promise_detail::checkFunction("reduce", reduceFunction);
        using E = promise_detail::EntryOf<C>;
        using X = promise_detail::ElementOf<E>;
        static_assert(!std::is_void_v<X> && !std::is_void_v<A>, "reduce: the entries have no values");
        auto function = std::make_shared<F>(std::move(reduceFunction));
        return collectionPromise(std::forward<C>(collection))
            .then([function, initial = std::move(initial)](const std::vector<E>& entries) mutable {
                // The collection goes to the function only when it asks for it: the entries
                // feed the steps, so steps holding them keep pending entries and steps alive together.
                constexpr bool wantsList =
                    optionalArity<F&, 0, const A&, const X&, std::size_t, const std::vector<E>&>() == 4;
                std::shared_ptr<const std::vector<E>> list;
                if constexpr (wantsList)
                    list = std::make_shared<const std::vector<E>>(entries);
                std::size_t i = 0;
                Promise<A> accumulator;
                if (initial) {
                    accumulator = std::move(*initial);
                } else if constexpr (std::is_same_v<A, X>) {
                    while (i < entries.size() && !promise_detail::isPresent(entries[i]))
                        ++i;
                    if (i == entries.size())
                        return Promise<A>::resolvedWith(A{});
                    accumulator = entryPromise(entries[i]);
                    ++i;
                }
                for (; i < entries.size(); ++i) {
                    if (!promise_detail::isPresent(entries[i]))
                        continue;
                    accumulator =
                        all(accumulator, entryPromise(entries[i]))
                            .then([function, list, i](const std::tuple<A, X>& step) {
                                if constexpr (wantsList) {
                                    return reduceStep<A>(*function, std::get<0>(step), std::get<1>(step), i, *list);
                                } else {
                                    return reduceStep<A>(*function, std::get<0>(step), std::get<1>(step), i);
                                }
                            });
                }
                return accumulator;
            });
    }

    template <class A, class F, class... Args> static auto reduceStep(F& function, const Args&... arguments) {
        using Raw = decltype(optionally(function, arguments...));
        if constexpr (std::is_same_v<std::remove_cvref_t<Raw>, Promise<A>>) {
            return optionally(function, arguments...);
        } else if constexpr (promise_detail::isPromise<Raw>) {
            return Promise<A>::resolvedWith(optionally(function, arguments...));
        } else {
            return A(optionally(function, arguments...));
        }
    }

    std::shared_ptr<Resolver<T>> resolver_;
};

} // namespace orvane
