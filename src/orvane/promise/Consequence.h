// One registration on a promise: the callbacks given to then, or the internal listeners of
// adoption and the combinators. Queued on the callback queue when its outcome has a callback.
#pragma once

#include "orvane/promise/Resolver.h"
#include "orvane/utils/functions.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace orvane {

template <class T> class Consequence : public ResolverBase::Node {
public:
    virtual bool hasProgress() const { return false; }
    virtual void progress(double) {}
    // Whether this outcome has a callback to queue; otherwise pass() settles inside the completion.
    virtual bool handles(CompletionAction action) const = 0;
    virtual void pass(const Resolver<T>& source) = 0;

    // The settled resolver whose outcome the queued callback reads.
    std::shared_ptr<Resolver<T>> source;
};

namespace promise_detail {

template <class C> constexpr bool isMissing = std::is_same_v<std::remove_cvref_t<C>, std::nullptr_t>;

// A callback is present unless it is null (nullptr, or an empty std::function or pointer).
template <class C> bool present(const C& callback) {
    if constexpr (isMissing<C>) {
        return false;
    } else if constexpr (std::is_constructible_v<bool, const C&>) {
        return static_cast<bool>(callback);
    } else {
        return true;
    }
}

// Calls an outcome callback with the value (none for a promise of nothing) or the reason,
// passing as many arguments as it declares.
template <class T, class C> decltype(auto) callWithValue(C& callback, const Resolver<T>& source) {
    if constexpr (std::is_void_v<T>) {
        return std::invoke(callback);
    } else {
        return optionally(callback, source.value());
    }
}

template <class X> struct Unwrap { using type = std::remove_cvref_t<X>; };
template <class X> struct Unwrap<Promise<X>> { using type = X; };
// A callback's result as a value: a returned promise stands for what it settles with.
template <class X> using Unwrapped = typename Unwrap<std::remove_cvref_t<X>>::type;

template <class T, class C> struct FulfilledType {
    using type = Unwrapped<decltype(callWithValue<T>(std::declval<C&>(), std::declval<const Resolver<T>&>()))>;
};
template <class T> struct FulfilledType<T, std::nullptr_t> { using type = T; };

template <class A, class B> struct CommonOutcome { using type = typename std::common_type<A, B>::type; };
template <class A> struct CommonOutcome<A, A> { using type = A; };
template <class B> struct CommonOutcome<void, B> { using type = void; };
template <class A> struct CommonOutcome<A, void> { using type = void; };
template <> struct CommonOutcome<void, void> { using type = void; };

template <class T, class F, class R> struct ThenType {
    using type =
        typename CommonOutcome<typename FulfilledType<T, F>::type, Unwrapped<OptionalResult<R&, const Reason&>>>::type;
};
template <class T, class F> struct ThenType<T, F, std::nullptr_t> { using type = typename FulfilledType<T, F>::type; };

// The value type of the promise that then(onFulfilled, onRejected) returns: what the callbacks
// return (a promise standing for its value); a missing fulfilment callback passes T on, and a
// callback that returns nothing makes it a promise of nothing.
template <class T, class F, class R> using ThenResult = typename ThenType<T, std::decay_t<F>, std::decay_t<R>>::type;

// Resolves the derived resolver with what the callback returns.
template <class U, class Call> void resolveWith(Resolver<U>& derived, Call&& call) {
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        if constexpr (std::is_void_v<U>) {
            derived.resolve();
        } else {
            static_assert(std::is_void_v<U>, "then: a callback returns nothing where a value is expected");
        }
    } else {
        derived.resolve(call());
    }
}

// Passes a fulfilment on to a derived resolver without a callback.
template <class U, class T> void passValue(Resolver<U>& derived, const Resolver<T>& source) {
    if constexpr (std::is_void_v<U>) {
        derived.resolve();
    } else if constexpr (!std::is_void_v<T> && std::is_constructible_v<Stored<U>, const Stored<T>&>) {
        derived.resolve(source.value());
    } else {
        derived.reject(std::logic_error("then: no fulfilment callback to make this value"));
    }
}

// The registration made by then: onFulfilled, onRejected and onProgress (each may be null),
// and the resolver of the derived promise.
template <class T, class U, class F, class R, class P> class ThenConsequence final : public Consequence<T> {
public:
    ThenConsequence(F onFulfilled, R onRejected, P onProgress, std::shared_ptr<Resolver<U>> resolver)
        : onFulfilled_(std::move(onFulfilled)), onRejected_(std::move(onRejected)), onProgress_(std::move(onProgress)),
          resolver_(std::move(resolver)) {}

    bool hasProgress() const override { return present(onProgress_); }
    void progress(double value) override {
        if constexpr (!isMissing<P>)
            optionally(onProgress_, value);
    }
    bool handles(CompletionAction action) const override {
        return action == CompletionAction::FULFILL ? present(onFulfilled_) : present(onRejected_);
    }
    void pass(const Resolver<T>& source) override {
        try {
            if (source.resolved()) {
                passValue(*resolver_, source);
            } else {
                resolver_->reject(source.reason());
            }
        } catch (...) {
            resolver_->reject(Reason::fromCurrentException());
        }
    }
    // transform: what the callback returns resolves the derived promise, what it throws rejects it.
    void execute() override {
        auto settled = std::move(this->source);
        try {
            if (settled->resolved()) {
                if constexpr (!isMissing<F>) {
                    resolveWith(*resolver_, [&]() -> decltype(auto) { return callWithValue(onFulfilled_, *settled); });
                }
            } else {
                if constexpr (!isMissing<R>) {
                    resolveWith(*resolver_,
                                [&]() -> decltype(auto) { return optionally(onRejected_, settled->reason()); });
                }
            }
        } catch (...) {
            resolver_->reject(Reason::fromCurrentException());
        }
    }

private:
    F onFulfilled_;
    R onRejected_;
    P onProgress_;
    std::shared_ptr<Resolver<U>> resolver_;
};

// Settles a resolver of T with the outcome of an adopted promise of V.
template <class V, class T> class AdoptConsequence final : public Consequence<V> {
public:
    explicit AdoptConsequence(std::shared_ptr<Resolver<T>> target) : target_(std::move(target)) {}
    bool handles(CompletionAction) const override { return true; }
    void pass(const Resolver<V>&) override {}
    void execute() override {
        auto settled = std::move(this->source);
        try {
            if (settled->resolved()) {
                passValue(*target_, *settled);
            } else {
                target_->reject(settled->reason());
            }
        } catch (...) {
            target_->reject(Reason::fromCurrentException());
        }
    }

private:
    std::shared_ptr<Resolver<T>> target_;
};

// An internal listener without a derived promise: onFulfilled gets the value (nothing for a
// promise of nothing), onRejected the reason; either may be null. They must not throw.
template <class T, class F, class R> class ListenConsequence final : public Consequence<T> {
public:
    ListenConsequence(F onFulfilled, R onRejected)
        : onFulfilled_(std::move(onFulfilled)), onRejected_(std::move(onRejected)) {}
    bool handles(CompletionAction action) const override {
        return action == CompletionAction::FULFILL ? !isMissing<F> : !isMissing<R>;
    }
    void pass(const Resolver<T>&) override {}
    void execute() override {
        auto settled = std::move(this->source);
        if (settled->resolved()) {
            if constexpr (!isMissing<F>) {
                if constexpr (std::is_void_v<T>) {
                    onFulfilled_();
                } else {
                    onFulfilled_(settled->value());
                }
            }
        } else {
            if constexpr (!isMissing<R>)
                onRejected_(settled->reason());
        }
    }

private:
    F onFulfilled_;
    R onRejected_;
};

// The registration made by always: the callback runs with no argument on either outcome, then
// the outcome passes on. An error object it throws surfaces as an uncaught error at the next
// tick; any other thrown value rejects the derived promise.
template <class T, class F> class AlwaysConsequence final : public Consequence<T> {
public:
    AlwaysConsequence(F onCompleted, std::shared_ptr<Resolver<T>> resolver)
        : onCompleted_(std::move(onCompleted)), resolver_(std::move(resolver)) {}
    bool handles(CompletionAction) const override { return true; }
    void pass(const Resolver<T>&) override {}
    void execute() override {
        auto settled = std::move(this->source);
        try {
            try {
                std::invoke(onCompleted_);
            } catch (const std::exception&) {
                auto error = std::current_exception();
                nextTick([error] { std::rethrow_exception(error); });
            }
            if (settled->resolved()) {
                passValue(*resolver_, *settled);
            } else {
                resolver_->reject(settled->reason());
            }
        } catch (...) {
            resolver_->reject(Reason::fromCurrentException());
        }
    }

private:
    F onCompleted_;
    std::shared_ptr<Resolver<T>> resolver_;
};

} // namespace promise_detail

} // namespace orvane
