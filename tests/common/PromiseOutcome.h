// Test helper: watches a promise and notes how it settled (its value or reason, and how often),
// once the callback queue has run.
#pragma once

#include "orvane/Err.h"
#include "orvane/promise/Promise.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace testing_support {

template <class T> struct Outcome {
    std::optional<orvane::promise_detail::Stored<T>> value;
    std::optional<orvane::Reason> reason;
    int calls = 0;
    bool settled() const { return value || reason; }
};

template <class T> std::shared_ptr<Outcome<T>> watch(const orvane::Promise<T>& promise) {
    auto outcome = std::make_shared<Outcome<T>>();
    if constexpr (std::is_void_v<T>) {
        promise.then([outcome] { outcome->value.emplace(), ++outcome->calls; },
                     [outcome](const orvane::Reason& r) { outcome->reason = r, ++outcome->calls; });
    } else {
        promise.then([outcome](const T& v) { outcome->value.emplace(v), ++outcome->calls; },
                     [outcome](const orvane::Reason& r) { outcome->reason = r, ++outcome->calls; });
    }
    return outcome;
}

// "code|data" for an Err, else the reason's own text.
inline std::string describe(const orvane::Reason& reason) {
    if (const auto* err = reason.as<orvane::Err>())
        return err->message() + "|" + (err->data().is_string() ? err->data().get<std::string>() : err->data().dump());
    return reason.message();
}

} // namespace testing_support
