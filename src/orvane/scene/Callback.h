// A callback field of a widget or listener: empty until set, called only when set. A function that
// declares no parameters may be given for any signature (it is called without the arguments), and a
// callback may be replaced or cleared while it runs.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace orvane {

template <class Signature> class Callback;

template <class... A> class Callback<void(A...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F>
    requires(!std::same_as<std::decay_t<F>, Callback> && !std::same_as<std::decay_t<F>, std::nullptr_t> &&
             (std::invocable<std::decay_t<F>&, A...> || std::invocable<std::decay_t<F>&>)) Callback(F&& f) {
        assign(std::forward<F>(f));
    }

    Callback& operator=(std::nullptr_t) {
        fn_.reset();
        return *this;
    }
    template <class F>
    requires(!std::same_as<std::decay_t<F>, Callback> && !std::same_as<std::decay_t<F>, std::nullptr_t> &&
             (std::invocable<std::decay_t<F>&, A...> || std::invocable<std::decay_t<F>&>)) Callback&
    operator=(F&& f) {
        assign(std::forward<F>(f));
        return *this;
    }

    explicit operator bool() const { return fn_ != nullptr; }

    // Nothing when empty. The function being called stays alive until it returns.
    void operator()(A... args) const {
        if (auto running = fn_)
            (*running)(args...);
    }

private:
    template <class F> struct IsFunction : std::false_type {};
    template <class S> struct IsFunction<std::function<S>> : std::true_type {};

    template <class F> void assign(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (IsFunction<D>::value || std::is_pointer_v<D>) {
            if (!f) {
                fn_.reset();
                return;
            }
        }
        if constexpr (std::invocable<D&, A...>) {
            fn_ = std::make_shared<const std::function<void(A...)>>(std::forward<F>(f));
        } else {
            fn_ = std::make_shared<const std::function<void(A...)>>([g = D(std::forward<F>(f))](A...) mutable { g(); });
        }
    }

    std::shared_ptr<const std::function<void(A...)>> fn_;
};

} // namespace orvane
