// Operations on dynamic values: set-ness and kind tests, the deep merge `extend`, the member-data patch
// `diff` and its inverse `applyDiff`, iteration and a debug dump. Keeps no state.
#pragma once

#include "orvane/meta/MetaClass.h"
#include "orvane/meta/MetaDescriptor.h"
#include "orvane/utils/Value.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace orvane {

class ObjectUtils {
public:
    ObjectUtils() = delete;

    // Set unless null, false, 0, NaN or the empty text; every container is set, also when empty.
    static bool isSet(const Value& value);

    // The built-in class of a value (nullptr for null); for polymorphic objects, their dynamic C++ type.
    static const MetaClass* getClass(const Value& value);
    template <class T>
    requires std::is_polymorphic_v<T>
    static std::type_index getClass(const T& object) { return typeid(object); }

    static bool isPlainObject(const Value& value) { return value.is_object(); }
    // An array, or a plain object that holds a key "length".
    static bool isArrayLike(const Value& value) {
        return value.is_array() || (value.is_object() && value.contains("length"));
    }
    static bool isArrayLikeClass(const MetaClass* cls) { return cls && cls->kind() == MetaClass::Kind::List; }
    static bool isMapLike(const Value& value) { return value.is_object(); }
    static bool isBasicType(const MetaClass* cls) { return cls && cls->isBasic(); }

    // Keys are object keys in order, or array indices as texts; other values have none.
    static std::uint32_t length(const Value& value);
    static Value keys(const Value& value);
    static Value values(const Value& value);
    static bool isEmpty(const Value& value) { return length(value) == 0; }

    // Merges the sources into the target, key by key (arrays index by index), and returns the target. A target
    // that is not set becomes an empty object first; a source container replaces a target of another kind.
    // Deep: set arrays and objects are merged into the target's value at that key instead of shared.
    template <class... Sources>
    requires(std::same_as<Sources, Value>&&...) static Value& extend(Value& target, const Sources&... sources) {
        const Value* list[] = {&sources..., nullptr};
        return extendAll(false, target, list, sizeof...(Sources));
    }
    template <class Deep, class... Sources>
    requires std::same_as<Deep, bool> &&
        (std::same_as<Sources, Value>&&...) static Value& extend(Deep deep, Value& target, const Sources&... sources) {
        const Value* list[] = {&sources..., nullptr};
        return extendAll(deep, target, list, sizeof...(Sources));
    }

    // The patch from old to new, null when nothing differs (see the patch format on the server's side):
    // "--delete" for a value gone, nested patches for containers of one kind on both sides (an array and an
    // object replace each other whole), "--l": 1 in an array's patch. Throws std::invalid_argument for a
    // change the patch would carry as something else: a new value that is the text "--delete", an array
    // replaced by an object with a key "--l", a key "--l" changed in an object with a length.
    static Value diff(const Value& oldValue, const Value& newValue);
    // Reads a patch made by diff back onto the old value and returns the new one. A deleted index past the
    // last kept element shortens the array, one before it becomes null. Throws std::invalid_argument
    // for a patch that diff cannot have made; the old value is never changed.
    static Value applyDiff(const Value& oldValue, const Value& patch);

    // Null equals null only; numbers, texts and booleans compare as numbers unless both are texts; NaN
    // equals nothing; a container equals only itself (the same object).
    static bool looseEquals(const Value& a, const Value& b);

    template <class T> static auto getOrEvaluate(T&& value) {
        if constexpr (std::is_invocable_v<T&>) {
            return value();
        } else {
            return std::decay_t<T>(std::forward<T>(value));
        }
    }

    // Calls back with each element of an array-like value, each value of an object, or else the value
    // itself; a callback that returns false stops the walk.
    template <class F> static void forEach(const Value& input, F&& callback) {
        const auto call = [&callback](const Value& v) {
            if constexpr (std::is_same_v<std::invoke_result_t<F&, const Value&>, bool>) {
                return callback(v);
            } else {
                callback(v);
                return true;
            }
        };
        if (isArrayLike(input)) {
            const double n = arrayLikeLength(input);
            for (std::size_t i = 0; static_cast<double>(i) < n; ++i) {
                const Value* v = at(input, i);
                if (!call(v ? *v : null())) {
                    return;
                }
            }
        } else if (input.is_object()) {
            for (const Value& v : input) {
                if (!call(v)) {
                    return;
                }
            }
        } else {
            call(input);
        }
    }

    // One line per value (indent, desc, ": ", its text), then each key one tab deeper.
    static std::string toIndentedString(const Value& value, const std::string& desc = "",
                                        const std::string& indent = "");
    // A described instance: its class name, then each readable property one tab deeper.
    template <MetaDescribed T>
    static std::string toIndentedString(const T& instance, const std::string& desc = "",
                                        const std::string& indent = "") {
        const MetaClass& cls = MetaClass::of<T>();
        const auto& readable = MetaDescriptor::of(cls).gettables();
        std::string out = indent + desc + ": [" + cls.name() + "]\n";
        for (const MetaProperty& p : cls.properties()) {
            if (readable.contains(p.name)) {
                out += toIndentedString(p.get(&instance), p.name, indent + "\t");
            }
        }
        return out;
    }

private:
    static Value& extendAll(bool deep, Value& target, const Value* const* sources, std::size_t count);
    static double arrayLikeLength(const Value& value);
    static const Value* at(const Value& value, std::size_t index);
    static const Value& null();
};

} // namespace orvane
