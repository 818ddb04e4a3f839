// Small function adapters of the promise library: run later from the loop, call with only the
// arguments a callable declares, spread a tuple over a callable's parameters.
#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace orvane {

// Runs the callback once from the current loop's next timer event, never inside this call.
// What it throws reaches the loop's uncaught-error handler.
void nextTick(std::function<void()> callback);

template <class F, class... A>
requires(sizeof...(A) > 0) void nextTick(F&& callback, A&&... parameters) {
    nextTick(std::function<void()>(
        [f = std::forward<F>(callback), ... p = std::forward<A>(parameters)]() mutable { std::invoke(f, p...); }));
}

namespace functions_detail {

template <class F, class Tuple, std::size_t... I> constexpr bool invocablePrefix(std::index_sequence<I...>) {
    return std::is_invocable_v<F, std::tuple_element_t<I, Tuple>...>;
}

// The fewest leading arguments the callable accepts: what it declares, not counting
// parameters with defaults (and none for a variadic one).
template <class F, class Tuple, std::size_t K = 0> constexpr std::size_t declaredArity() {
    if constexpr (invocablePrefix<F, Tuple>(std::make_index_sequence<K>{})) {
        return K;
    } else {
        static_assert(K < std::tuple_size_v<Tuple>, "optionally: the callable accepts none of these argument lists");
        return declaredArity<F, Tuple, K + 1>();
    }
}

template <class F, class Tuple, std::size_t... I>
decltype(auto) callPrefix(F&& f, Tuple&& args, std::index_sequence<I...>) {
    return std::invoke(std::forward<F>(f), std::get<I>(std::forward<Tuple>(args))...);
}

} // namespace functions_detail

// Number of arguments optionally() passes: max(min(declared, given), required).
template <class F, std::size_t Required, class... A> constexpr std::size_t optionalArity() {
    using Tuple = std::tuple<A&&...>;
    constexpr std::size_t declared = functions_detail::declaredArity<F, Tuple>();
    static_assert(Required <= sizeof...(A), "optionally: fewer parameters than required");
    return declared > Required ? declared : Required;
}

// Calls the function with the first n parameters, n = max(min(declared, given), Required),
// and returns its result.
template <std::size_t Required = 0, class F, class... A> decltype(auto) optionally(F&& f, A&&... parameters) {
    constexpr std::size_t n = optionalArity<F, Required, A...>();
    return functions_detail::callPrefix(std::forward<F>(f), std::forward_as_tuple(std::forward<A>(parameters)...),
                                        std::make_index_sequence<n>{});
}

// The result type of optionally(f, parameters...).
template <class F, class... A> using OptionalResult = decltype(optionally(std::declval<F>(), std::declval<A>()...));

// A function of one tuple (or pair or array) that calls the target with its elements, the
// scope first when one is given (an object for a member function), and returns its result.
template <class F> auto spread(F&& target) {
    return [f = std::forward<F>(target)]<class Tuple>(Tuple&& values) mutable -> decltype(auto) {
        return std::apply(f, std::forward<Tuple>(values));
    };
}

template <class F, class S> auto spread(F&& target, S&& scope) {
    return [f = std::forward<F>(target),
            s = std::forward<S>(scope)]<class Tuple>(Tuple&& values) mutable -> decltype(auto) {
        return std::apply(
            [&](auto&&... v) -> decltype(auto) { return std::invoke(f, s, std::forward<decltype(v)>(v)...); },
            std::forward<Tuple>(values));
    };
}

} // namespace orvane
