// A class's named tween property through plain functions, as the class's table lists it. A
// class whose tweens should accept property names offers, found by argument-dependent lookup,
//   const TweenAccessor<C>* findTweenProperty(const C*, std::string_view name);
#pragma once

namespace rt {

template <class C> struct TweenAccessor {
    double (*get)(const C&);
    void (*set)(C&, double);
    // Takes its end value only when a cycle reaches its end (a flag written as 0 or 1).
    bool discrete = false;
};

} // namespace rt
