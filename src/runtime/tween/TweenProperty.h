// One named numeric property of some object, read and written through closures, so that
// tweens can animate any field or accessor pair and be told apart by property name.
#pragma once

#include "runtime/tween/TweenAccessor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

struct TweenProperty {
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
    // Takes its end value only when a cycle reaches its end, and its start value before (a flag
    // such as visibility, written as 0 or 1).
    bool discrete = false;

    static TweenProperty of(std::string name, std::function<double()> get, std::function<void(double)> set) {
        return TweenProperty{std::move(name), std::move(get), std::move(set)};
    }
    static TweenProperty of(std::string name, double& ref) {
        double* p = &ref;
        return of(
            std::move(name), [p] { return *p; }, [p](double v) { *p = v; });
    }
    static TweenProperty of(std::string name, float& ref) {
        float* p = &ref;
        return of(
            std::move(name), [p] { return static_cast<double>(*p); }, [p](double v) { *p = static_cast<float>(v); });
    }
    // A data member of an object that outlives the tween.
    template <class O, class C, class V> static TweenProperty of(std::string name, O& object, V C::*member) {
        static_assert(std::is_base_of_v<C, O> && std::is_arithmetic_v<V>);
        C* p = &object;
        return of(
            std::move(name), [p, member] { return static_cast<double>(p->*member); },
            [p, member](double v) { p->*member = static_cast<V>(v); });
    }
    // A getter and setter pair of an object that outlives the tween.
    template <class O, class C, class V, class W>
    static TweenProperty of(std::string name, O& object, V (C::*getter)() const, void (C::*setter)(W)) {
        static_assert(std::is_base_of_v<C, O>);
        C* p = &object;
        return of(
            std::move(name), [p, getter] { return static_cast<double>((p->*getter)()); },
            [p, setter](double v) { (p->*setter)(static_cast<std::decay_t<W>>(v)); });
    }
    // The same on a shared object, held weakly: once it is gone reads give 0 and writes do nothing.
    template <class O, class C, class V, class W>
    static TweenProperty of(std::string name, const std::shared_ptr<O>& object, V (C::*getter)() const,
                            void (C::*setter)(W)) {
        static_assert(std::is_base_of_v<C, O>);
        std::weak_ptr<O> weak = object;
        return of(
            std::move(name),
            [weak, getter] {
                auto p = weak.lock();
                return p ? static_cast<double>(((*p).*getter)()) : 0.0;
            },
            [weak, setter](double v) {
                if (auto p = weak.lock())
                    ((*p).*setter)(static_cast<std::decay_t<W>>(v));
            });
    }

    // The property of that name in the object's class table (findTweenProperty), held weakly;
    // none when the class has no such property.
    template <class O>
    static std::optional<TweenProperty> named(const std::shared_ptr<O>& object, std::string_view name) {
        const auto* access = findTweenProperty(static_cast<const O*>(nullptr), name);
        if (!access)
            return std::nullopt;
        std::weak_ptr<O> weak = object;
        auto get = access->get;
        auto set = access->set;
        TweenProperty p{std::string(name),
                        [weak, get] {
                            auto o = weak.lock();
                            return o ? get(*o) : 0.0;
                        },
                        [weak, set](double v) {
                            if (auto o = weak.lock())
                                set(*o, v);
                        },
                        access->discrete};
        return p;
    }
};

} // namespace rt
