// The producer side of a promise: resolve, reject or report progress; hand out promise().
#pragma once

#include "orvane/promise/Resolver.h"
#include "orvane/utils/Value.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace orvane {

template <class T = Value> class Deferred {
public:
    Deferred() : resolver_(std::make_shared<Resolver<T>>()) {}

    // Always the same promise.
    Promise<T> promise() const { return Promise<T>(resolver_); }

    // Resolves by the resolution procedure: a promise or thenable is adopted.
    template <class V> void resolve(V&& value) const { resolver_->resolve(std::forward<V>(value)); }
    void resolve() const requires std::is_void_v<T> { resolver_->resolve(); }
    // Ignored once settled.
    void reject(Reason reason) const { resolver_->reject(std::move(reason)); }
    // Reported synchronously to the callbacks registered directly on the promise.
    void progress(double value) const { resolver_->progress(value); }

private:
    std::shared_ptr<Resolver<T>> resolver_;
};

} // namespace orvane

// Promise is defined after Deferred, which it uses; either header gives both.
#include "orvane/promise/Promise.h"
