// List operations on std::vector and on Value arrays: removal, comparators, set operations,
// picking fields and the in-place Fisher-Yates shuffle. Elements compare with ==.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/random/Random.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvane {

class ArrayUtils {
public:
    ArrayUtils() = delete;

    // Three-way comparator: negative when a comes first, 0 when equal, positive when b comes first.
    using ValueComparator = std::function<int(const Value&, const Value&)>;

    // --- numbers -------------------------------------------------------------------------------

    template <class T> static double sum(const std::vector<T>& list) {
        double total = 0;
        for (const auto& v : list)
            total += toNumber(v);
        return total;
    }
    static double sum(const Value& list);
    template <class T> static double mean(const std::vector<T>& list) {
        return list.empty() ? 0 : sum(list) / static_cast<double>(list.size());
    }
    static double mean(const Value& list);

    // --- mapping and filtering -----------------------------------------------------------------

    template <class T, class F> static auto map(const std::vector<T>& list, F&& f) {
        std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>> out;
        out.reserve(list.size());
        for (const auto& v : list)
            out.push_back(f(v));
        return out;
    }
    template <class F> static Value map(const Value& list, F&& f) {
        Value out = Value::array();
        if (!list.is_array())
            return out;
        out.get_ref<Value::array_t&>().reserve(list.size());
        for (const auto& v : list)
            out.push_back(f(v));
        return out;
    }
    template <class T, class F> static std::vector<T> filter(const std::vector<T>& list, F&& f) {
        std::vector<T> out;
        for (const auto& v : list) {
            if (f(v))
                out.push_back(v);
        }
        return out;
    }
    template <class F> static Value filter(const Value& list, F&& f) {
        Value out = Value::array();
        if (!list.is_array())
            return out;
        for (const auto& v : list) {
            if (f(v))
                out.push_back(v);
        }
        return out;
    }

    // --- adding and removing -------------------------------------------------------------------

    // True when the item was appended.
    template <class T, class U> static bool addOnce(std::vector<T>& list, U&& item) {
        if (std::find(list.begin(), list.end(), item) != list.end())
            return false;
        list.push_back(std::forward<U>(item));
        return true;
    }
    static bool addOnce(Value& list, const Value& item);

    // Removes the first occurrence; true when there was one.
    template <class T, class U> static bool remove(std::vector<T>& list, const U& item) {
        const auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end())
            return false;
        list.erase(it);
        return true;
    }
    static bool remove(Value& list, const Value& item);

    // Removes null pointers (or null values); other element kinds have none.
    template <class T> static std::vector<T>& removeNull(std::vector<T>& list) {
        if constexpr (std::is_same_v<T, Value>) {
            std::erase_if(list, [](const Value& v) { return v.is_null(); });
        } else if constexpr (requires(const T& v) { v == nullptr; }) {
            std::erase_if(list, [](const T& v) { return v == nullptr; });
        }
        return list;
    }
    static Value& removeNull(Value& list);

    // Removes the elements that are not set: null, false, 0, NaN, the empty text.
    template <class T> static std::vector<T>& removeFalsy(std::vector<T>& list) {
        std::erase_if(list, [](const T& v) { return !isSet(v); });
        return list;
    }
    static Value& removeFalsy(Value& list);

    template <class T, class F> static std::vector<T>& removeWhere(std::vector<T>& list, F&& match) {
        std::erase_if(list, [&match](const T& v) { return static_cast<bool>(match(v)); });
        return list;
    }
    template <class F> static Value& removeWhere(Value& list, F&& match) {
        if (list.is_array())
            removeWhere(list.get_ref<Value::array_t&>(), std::forward<F>(match));
        return list;
    }

    // --- comparators ---------------------------------------------------------------------------

    // Compares two objects on a field (missing reads as null), ascending or descending.
    static ValueComparator sortOn(std::string field, bool asc = true);
    // Compares on a member, getter or projection of the elements (objects or pointers to them).
    template <class Proj>
    requires(!std::is_convertible_v<Proj, std::string_view>) static auto sortOn(Proj proj, bool asc = true) {
        return [proj, asc](const auto& a, const auto& b) -> int {
            return order(std::invoke(proj, a), std::invoke(proj, b), asc);
        };
    }
    // Numbers by value, texts by character codes, a number and a text as numbers.
    static int sortAscending(const Value& a, const Value& b);
    template <class T>
    requires(!std::is_same_v<T, Value>) static int sortAscending(const T& a, const T& b) {
        return a < b ? -1 : b < a ? 1 : 0;
    }
    static double sortAscendingNumbers(double a, double b) { return a - b; }
    // The first non-zero result of the comparators, in order (0 when all agree or none is given).
    template <class... Cmp> static auto sortStack(Cmp... comparators) {
        return [... cmp = std::move(comparators)](const auto& a, const auto& b) {
            double result = 0;
            static_cast<void>(((result = static_cast<double>(cmp(a, b)), result != 0) || ...));
            return result;
        };
    }
    // Stable sort by a three-way comparator.
    template <class T, class Cmp> static std::vector<T>& sort(std::vector<T>& list, Cmp&& cmp) {
        std::stable_sort(list.begin(), list.end(), [&cmp](const T& a, const T& b) { return cmp(a, b) < 0; });
        return list;
    }
    template <class Cmp> static Value& sort(Value& list, Cmp&& cmp) {
        if (list.is_array())
            sort(list.get_ref<Value::array_t&>(), std::forward<Cmp>(cmp));
        return list;
    }

    // --- set operations ------------------------------------------------------------------------

    // Appends each value; a list (or a Value array) is appended element by element, one level.
    template <class T, class... Vs> static std::vector<T>& concat(std::vector<T>& array, Vs&&... values) {
        (appendFlat(array, std::forward<Vs>(values)), ...);
        return array;
    }
    template <class... Vs> static Value& concat(Value& array, const Vs&... values) {
        return concatValues(array, {std::cref(static_cast<const Value&>(values))...});
    }

    // Appends every element of the arrays that the array does not hold yet.
    template <class T, class... As> static std::vector<T>& merge(std::vector<T>& array, const As&... arrays) {
        const auto add = [&array](const auto& other) {
            for (const auto& v : other)
                addOnce(array, v);
        };
        (add(arrays), ...);
        return array;
    }
    // A null array becomes a new one; arguments that are not arrays are ignored.
    template <class... Vs> static Value& merge(Value& array, const Vs&... arrays) {
        return mergeValues(array, {std::cref(static_cast<const Value&>(arrays))...});
    }

    // New list of the elements held by none of the other arrays (order and repeats kept).
    template <class T, class... As> static std::vector<T> diff(const std::vector<T>& array, const As&... arrays) {
        return filter(array, [&](const T& v) { return (!holds(arrays, v) && ...); });
    }
    template <class... Vs> static Value diff(const Value& array, const Vs&... arrays) {
        return diffValues(array, {std::cref(static_cast<const Value&>(arrays))...}, false);
    }
    // New list of the elements held by every other array.
    template <class T, class... As> static std::vector<T> intersect(const std::vector<T>& array, const As&... arrays) {
        return filter(array, [&](const T& v) { return (holds(arrays, v) && ...); });
    }
    template <class... Vs> static Value intersect(const Value& array, const Vs&... arrays) {
        return diffValues(array, {std::cref(static_cast<const Value&>(arrays))...}, true);
    }

    // --- shuffling -----------------------------------------------------------------------------

    // Fisher-Yates from the last element down: for n = size - 1 .. 1 swap n with
    // floor(generator() * (n + 1)); exactly size - 1 draws, the first for the last position.
    template <class T, class Gen>
    requires std::is_invocable_r_v<double, Gen&>
    static std::vector<T>& shuffle(std::vector<T>& list, Gen&& generator) {
        if (list.size() < 2)
            return list;
        for (std::size_t n = list.size() - 1; n > 0; --n) {
            const std::size_t j = pickIndex(static_cast<double>(generator()), n);
            using std::swap;
            swap(list[n], list[j]);
        }
        return list;
    }
    template <class T> static std::vector<T>& shuffle(std::vector<T>& list, rt::Random& random = rt::Random::shared()) {
        return shuffle(list, [&random] { return random.next(); });
    }
    template <class Gen>
    requires std::is_invocable_r_v<double, Gen&>
    static Value& shuffle(Value& list, Gen&& generator) {
        if (list.is_array())
            shuffle(list.get_ref<Value::array_t&>(), std::forward<Gen>(generator));
        return list;
    }
    static Value& shuffle(Value& list, rt::Random& random = rt::Random::shared());

    // --- picking -------------------------------------------------------------------------------

    // New array of each element's field; null for an element that is not set or lacks the field.
    static Value pluck(const Value& list, std::string_view field);
    // Each element's member or projection; the type's empty value for a null element pointer.
    template <class T, class Proj> static auto pluck(const std::vector<T>& list, Proj proj) {
        using R = std::decay_t<std::invoke_result_t<Proj&, const T&>>;
        std::vector<R> out;
        out.reserve(list.size());
        for (const auto& v : list) {
            if constexpr (requires { v == nullptr; }) {
                if (v == nullptr) {
                    out.push_back(R{});
                    continue;
                }
            }
            out.push_back(std::invoke(proj, v));
        }
        return out;
    }
    // An array as it is; an object with a numeric "length" as the array of its entries "0".."length - 1";
    // null for anything else.
    static Value toArray(const Value& value);

    // --- value semantics shared with the comparators -------------------------------------------

    // Set unless null, false, 0, NaN or the empty text; containers are always set.
    static bool isSet(const Value& v);
    template <class T>
    requires(!std::is_same_v<T, Value>) static bool isSet(const T& v) {
        if constexpr (std::is_pointer_v<T>) {
            if constexpr (std::is_convertible_v<T, std::string_view>) {
                return v != nullptr && *v != 0;
            } else {
                return v != nullptr;
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            return v;
        } else if constexpr (std::is_floating_point_v<T>) {
            return v != 0 && v == v;
        } else if constexpr (std::is_arithmetic_v<T>) {
            return v != 0;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return !std::string_view(v).empty();
        } else if constexpr (requires { v == nullptr; }) {
            return !(v == nullptr);
        } else {
            return true;
        }
    }
    // A value read as a number: null 0, booleans 0 and 1, texts parsed (blank 0, not a number NaN),
    // containers NaN.
    static double toNumber(const Value& v);
    template <class T>
    requires std::is_arithmetic_v<T>
    static double toNumber(T v) { return static_cast<double>(v); }
    // -1 (1 descending) when a orders before b, 0 when loosely equal, else 1 (-1 descending).
    static int order(const Value& a, const Value& b, bool asc = true);
    template <class A> static int order(const A& a, const A& b, bool asc = true) {
        if (a < b)
            return asc ? -1 : 1;
        if (a == b)
            return 0;
        return asc ? 1 : -1;
    }

private:
    using Values = std::initializer_list<std::reference_wrapper<const Value>>;

    static Value& concatValues(Value& array, Values values);
    static Value& mergeValues(Value& array, Values arrays);
    static Value diffValues(const Value& array, Values arrays, bool intersect);
    [[noreturn]] static void badGenerator(double r);

    static std::size_t pickIndex(double r, std::size_t n) {
        if (!(r >= 0 && r < 1))
            badGenerator(r);
        return std::min(n, static_cast<std::size_t>(std::floor(r * static_cast<double>(n + 1))));
    }

    template <class T, class V> static void appendFlat(std::vector<T>& array, V&& value) {
        using D = std::decay_t<V>;
        if constexpr (std::is_same_v<T, Value> && std::is_same_v<D, Value>) {
            if (value.is_array()) {
                array.insert(array.end(), value.begin(), value.end());
            } else {
                array.push_back(std::forward<V>(value));
            }
        } else if constexpr (std::is_convertible_v<V&&, T>) {
            array.push_back(std::forward<V>(value));
        } else {
            array.insert(array.end(), std::begin(value), std::end(value));
        }
    }

    template <class A, class V> static bool holds(const A& array, const V& v) {
        return std::find(std::begin(array), std::end(array), v) != std::end(array);
    }
};

} // namespace orvane
