// The state behind a promise and its deferred: pending, then settled once with a value or a
// reason; triggers the consequences registered by then. Internal to the promise package.
#pragma once

#include "orvane/promise/CallbackQueue.h"
#include "orvane/promise/CompletionAction.h"
#include "orvane/promise/Reason.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace orvane {

template <class T> class Promise;
template <class T> class Resolver;
template <class T> class Consequence;

namespace promise_detail {

// What a promise of T holds once fulfilled.
template <class T> using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class X> struct IsPromise : std::false_type {};
template <class X> struct IsPromise<Promise<X>> : std::true_type {};
template <class X> constexpr bool isPromise = IsPromise<std::remove_cvref_t<X>>::value;

// The outcome callback a foreign thenable is handed for a promise of T.
template <class T>
using ThenableFulfil = std::conditional_t<std::is_void_v<T>, std::function<void()>, std::function<void(const T&)>>;

// An object of another kind with a then(onFulfilled, onRejected) that takes plain callbacks.
template <class X, class T>
concept ForeignThenable = !isPromise<X> && requires(X & x, ThenableFulfil<T> f, std::function<void(const Reason&)> r) {
    x.then(std::move(f), std::move(r));
};

template <class V, class T> class AdoptConsequence;

} // namespace promise_detail

class ResolverBase {
public:
    // A registration in a resolver's list; queued on the callback queue when it has a callback to run.
    class Node : public CallbackQueue::Callback {
    public:
        Node* next = nullptr;
    };

    ResolverBase(const ResolverBase&) = delete;
    ResolverBase& operator=(const ResolverBase&) = delete;

    bool completed() const { return completed_; }
    bool resolved() const { return completed_ && action_ == CompletionAction::FULFILL; }
    bool rejected() const { return completed_ && action_ == CompletionAction::REJECT; }
    // None while pending.
    std::optional<CompletionAction> completionAction() const {
        return completed_ ? std::optional<CompletionAction>(action_) : std::nullopt;
    }
    double currentProgress() const { return progress_; }
    // The reason once rejected.
    const Reason& reason() const { return reason_; }

protected:
    ResolverBase() = default;
    ~ResolverBase();

    void append(Node* node);
    Node* detachAll();
    // Deletes a list of nodes. Nodes own the resolvers they settle, so a long pending chain
    // is released in a loop here rather than by nested destructors.
    static void release(Node* first);
    // Keeps a finished node alive while a progress report may still be walking over it.
    void retire(Node* node);
    void beginReport() { ++reporting_; }
    void endReport();

    static void logError(std::string_view what, const Reason& reason);

    bool completed_ = false;
    CompletionAction action_ = CompletionAction::FULFILL;
    double progress_ = 0;
    Reason reason_;

private:
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* retired_ = nullptr;
    unsigned reporting_ = 0;

    template <class T> friend class Resolver;
};

template <class T> class Resolver : public ResolverBase, public std::enable_shared_from_this<Resolver<T>> {
public:
    using Stored = promise_detail::Stored<T>;

    Resolver() = default;

    Promise<T> promise() { return Promise<T>(this->shared_from_this()); }

    // The resolution procedure: a promise or thenable is adopted, anything else fulfils.
    template <class V> void resolve(V&& value);
    void resolve() requires std::is_void_v<T> {
        if (!completed_)
            complete(CompletionAction::FULFILL);
    }
    void reject(Reason reason) {
        if (completed_)
            return;
        reason_ = std::move(reason);
        complete(CompletionAction::REJECT);
    }
    // Stored and reported synchronously to every registration still pending.
    void progress(double value);

    // Registers a consequence: triggered at once when settled, else on completion.
    void add(std::unique_ptr<Consequence<T>> consequence);

    // The value once fulfilled.
    const Stored& value() const { return *value_; }

private:
    template <class V> void adopt(const Promise<V>& promise);
    template <class V> void adoptForeign(V& thenable);
    void complete(CompletionAction action);
    void trigger(std::unique_ptr<Consequence<T>> consequence, const std::shared_ptr<Resolver>& self);

    std::optional<Stored> value_;
};

template <class T> template <class V> void Resolver<T>::resolve(V&& value) {
    if (completed_)
        return;
    using D = std::remove_cvref_t<V>;
    if constexpr (promise_detail::isPromise<D>) {
        adopt(value);
    } else if constexpr (promise_detail::ForeignThenable<D, T>) {
        adoptForeign(value);
    } else if constexpr (std::is_void_v<T>) {
        complete(CompletionAction::FULFILL); // a value given to a promise of nothing is dropped
    } else {
        static_assert(std::is_constructible_v<Stored, V&&>,
                      "resolve: the value does not convert to the promise's type");
        value_.emplace(std::forward<V>(value));
        complete(CompletionAction::FULFILL);
    }
}

template <class T> template <class V> void Resolver<T>::adopt(const Promise<V>& promise) {
    const auto& other = promise.resolver();
    if (!other) {
        reject(std::logic_error("resolve: the promise is empty"));
        return;
    }
    if (static_cast<const void*>(other.get()) == static_cast<const void*>(this)) {
        std::invalid_argument error("A Promise cannot be resolved with itself.");
        logError("resolve:", Reason(error));
        reject(error);
        return;
    }
    static_assert(std::is_void_v<T> || std::is_constructible_v<Stored, const promise_detail::Stored<V>&>,
                  "resolve: the adopted promise's value does not convert to this promise's type");
    other->add(std::make_unique<promise_detail::AdoptConsequence<V, T>>(this->shared_from_this()));
}

template <class T> template <class V> void Resolver<T>::adoptForeign(V& thenable) {
    // Only the first call of either callback counts.
    auto called = std::make_shared<bool>(false);
    auto self = this->shared_from_this();
    std::function<void(const Reason&)> onRejected = [self, called](const Reason& reason) {
        if (*called)
            return;
        *called = true;
        self->reject(reason);
    };
    try {
        if constexpr (std::is_void_v<T>) {
            thenable.then(std::function<void()>([self, called] {
                              if (*called)
                                  return;
                              *called = true;
                              self->resolve();
                          }),
                          std::move(onRejected));
        } else {
            thenable.then(std::function<void(const T&)>([self, called](const T& value) {
                              if (*called)
                                  return;
                              *called = true;
                              self->resolve(value);
                          }),
                          std::move(onRejected));
        }
    } catch (...) {
        Reason reason = Reason::fromCurrentException();
        logError("value.then:", reason);
        if (!*called) {
            *called = true;
            reject(std::move(reason));
        }
    }
}

template <class T> void Resolver<T>::complete(CompletionAction action) {
    completed_ = true;
    action_ = action;
    if (action == CompletionAction::FULFILL)
        progress_ = 1;
    Node* node = detachAll();
    if (!node)
        return;
    auto self = this->shared_from_this();
    while (node) {
        Node* next = node->next;
        node->next = nullptr;
        trigger(std::unique_ptr<Consequence<T>>(static_cast<Consequence<T>*>(node)), self);
        node = next;
    }
}

template <class T>
void Resolver<T>::trigger(std::unique_ptr<Consequence<T>> consequence, const std::shared_ptr<Resolver>& self) {
    if (action_ == CompletionAction::FULFILL && consequence->hasProgress()) {
        try {
            consequence->progress(1);
        } catch (...) {
            logError("progress:", Reason::fromCurrentException());
        }
    }
    if (consequence->handles(action_)) {
        consequence->source = self;
        CallbackQueue::instance().schedule(std::move(consequence));
        return;
    }
    consequence->pass(*this);
    retire(consequence.release());
}

template <class T> void Resolver<T>::add(std::unique_ptr<Consequence<T>> consequence) {
    if (completed_) {
        trigger(std::move(consequence), this->shared_from_this());
    } else {
        append(consequence.release());
    }
}

template <class T> void Resolver<T>::progress(double value) {
    progress_ = value;
    if (!head_)
        return;
    auto self = this->shared_from_this();
    beginReport();
    struct EndReport {
        Resolver* resolver;
        ~EndReport() { resolver->endReport(); }
    } end{this};
    // Registrations made by the callbacks themselves wait for the next report.
    Node* last = tail_;
    for (Node* node = head_; node;) {
        auto* consequence = static_cast<Consequence<T>*>(node);
        if (consequence->hasProgress())
            consequence->progress(value);
        // A callback that settled this promise has triggered everything already.
        if (completed_ || node == last)
            break;
        node = node->next;
    }
}

} // namespace orvane

#include "orvane/promise/Consequence.h"
