// Maps decoded JSON values to described classes and back, steered by each property's declared type and the
// class annotations ToJSON, FromJSON and FromJSONArray. Described instances reach the ObjectUtils
// operations through toJSON and come back through fromJSON.
#pragma once

#include "orvane/meta/MetaClass.h"
#include "orvane/meta/MetaProperty.h"
#include "orvane/utils/ObjectUtils.h"
#include "orvane/utils/Value.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvane {

class JSONUtils {
public:
    JSONUtils() = delete;

    // JSON text read from outside (files, replies): arrays and objects inside each other, and members
    // of one object.
    static constexpr std::size_t MAX_DEPTH = 64;
    static constexpr std::size_t MAX_MEMBERS = 10000;
    // JSON text into a value; throws Value::parse_error for broken text, nesting past MAX_DEPTH or an
    // object of more than MAX_MEMBERS members.
    static Value parse(std::string_view text);

    // Fills the instance from a set JSON value: a class's own fromJSON wins; a plain object Value is deep-merged;
    // a display point or rectangle takes the coordinates the object names (as numbers, NaN when unreadable);
    // a described class takes each key that names one of its settable properties. Other keys are ignored and
    // properties the JSON does not name keep their values.
    template <class T> static T& fromJSON(T& instance, const Value& json) {
        if (!ObjectUtils::isSet(json)) {
            return instance;
        }
        if constexpr (std::same_as<T, Value>) {
            if (ObjectUtils::isPlainObject(instance)) {
                ObjectUtils::extend(true, instance, json);
            }
        } else if constexpr (OwnFromJSON<T>) {
            instance.fromJSON(json);
        } else if constexpr (std::same_as<T, rt::Point>) {
            readCoordinate(json, "x", instance.x);
            readCoordinate(json, "y", instance.y);
        } else if constexpr (std::same_as<T, rt::Rectangle>) {
            readCoordinate(json, "x", instance.x);
            readCoordinate(json, "y", instance.y);
            readCoordinate(json, "width", instance.width);
            readCoordinate(json, "height", instance.height);
        } else {
            static_assert(MetaDescribed<T>, "JSONUtils.fromJSON: the class has neither a description nor fromJSON");
            fillInstance(MetaClass::of<T>(), &instance, json);
        }
        return instance;
    }
    template <class T>
    requires(!std::is_lvalue_reference_v<T>) static T fromJSON(T&& instance, const Value& json) {
        fromJSON(instance, json);
        return std::move(instance);
    }

    // Empties a list or keyed map and refills it with one item per key of the JSON value (an object given to a
    // list is read through its keys 0, 1, ... while present). Basic items are converted; a null item stays null
    // (an empty pointer or a default instance), any other makes a new instance.
    template <class C> static C& fromJSONArray(C& target, const Value& json) {
        static_assert(MetaListType<C> || MetaMapType<C>, "JSONUtils.fromJSONArray: needs a std::vector or std::map");
        target.clear();
        if (!ObjectUtils::isSet(json)) {
            return target;
        }
        if constexpr (MetaListType<C>) {
            forEachListItem(json, [&](const Value& item) {
                target.emplace_back();
                storeItem(target.back(), item);
            });
        } else if (json.is_object()) {
            for (auto it = json.begin(); it != json.end(); ++it) {
                storeItem(target[it.key()], it.value());
            }
        } else if (json.is_array()) {
            for (std::size_t i = 0; i < json.size(); ++i) {
                storeItem(target[std::to_string(i)], json[i]);
            }
        }
        return target;
    }

    // A JSON value of plain objects, arrays and basic values; a display point is {"x", "y"} and a rectangle
    // {"x", "y", "width", "height"}; a described instance writes the properties of its class's to-JSON list,
    // in order.
    template <class T> static Value toJSON(const T& value) {
        if constexpr (std::same_as<T, Value>) {
            return value;
        } else if constexpr (std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t> ||
                             std::same_as<T, double> || std::same_as<T, std::string>) {
            return Value(value);
        } else if constexpr (MetaListType<T>) {
            Value out = Value::array();
            for (const auto& item : value) {
                out.push_back(toJSON(item));
            }
            return out;
        } else if constexpr (MetaMapType<T>) {
            Value out = Value::object();
            for (const auto& [key, item] : value) {
                out[key] = toJSON(item);
            }
            return out;
        } else if constexpr (MetaSharedType<T>) {
            return value ? toJSON(*value) : Value();
        } else if constexpr (MetaOptionalType<T>) {
            return value ? toJSON(*value) : Value();
        } else if constexpr (std::same_as<T, rt::Point>) {
            return Value{{"x", value.x}, {"y", value.y}};
        } else if constexpr (std::same_as<T, rt::Rectangle>) {
            return Value{{"x", value.x}, {"y", value.y}, {"width", value.width}, {"height", value.height}};
        } else if constexpr (OwnToJSON<T>) {
            return value.toJSON();
        } else {
            static_assert(MetaDescribed<T>, "JSONUtils.toJSON: the class has neither a description nor toJSON");
            return writeInstance(MetaClass::of<T>(), &value);
        }
    }

    // Stores one JSON value into a slot of declared type T, converting it (see the conversions below); an
    // instance that the value does not set is left as it was.
    template <class T> static void store(T& slot, const Value& value) {
        if constexpr (std::same_as<T, Value>) {
            slot = value;
        } else if constexpr (std::same_as<T, bool>) {
            slot = toBoolean(value);
        } else if constexpr (std::same_as<T, std::int32_t>) {
            slot = toInt(value);
        } else if constexpr (std::same_as<T, std::uint32_t>) {
            slot = toUint(value);
        } else if constexpr (std::same_as<T, double>) {
            slot = toNumber(value);
        } else if constexpr (std::same_as<T, std::string>) {
            slot = toText(value);
        } else if constexpr (MetaListType<T> || MetaMapType<T>) {
            fromJSONArray(slot, value);
        } else if constexpr (MetaOptionalType<T>) {
            if (value.is_null()) {
                slot.reset();
            } else {
                typename T::value_type item{};
                store(item, value);
                slot = std::move(item);
            }
        } else if constexpr (MetaSharedType<T>) {
            if (ObjectUtils::isSet(value)) {
                if (!slot) {
                    slot = std::make_shared<typename T::element_type>();
                }
                fromJSON(*slot, value);
            }
        } else {
            fromJSON(slot, value);
        }
    }

    // True only for true and the text "true".
    static bool toBoolean(const Value& value);
    // The value's text read as an integer (sign, digits or "0x" and hex digits, the rest ignored), 0 when
    // there is none, wrapped to 32 bits.
    static std::int32_t toInt(const Value& value);
    static std::uint32_t toUint(const Value& value);
    // The leading number of the value's text, NaN when there is none.
    static double toNumber(const Value& value);
    // A text as is, a number as its shortest decimal text, true/false, null as the empty text, a container as
    // its JSON text.
    static std::string toText(const Value& value);
    // The leading decimal number of a text after blanks ("Infinity" included), or with `whole` the text as a
    // whole with blanks around it and the empty text as 0; NaN when there is none.
    static double readNumber(std::string_view text, bool whole);

    // The properties a described class writes (its first ToJSON annotation, "..." for the parent's list, else
    // the parent's list); names that are not readable are skipped. Cached per class.
    static const std::vector<const MetaProperty*>& toJSONList(const MetaClass& cls);
    // The item class of a settable typed property from FromJSON / FromJSONArray annotations (also the
    // parent's), else the element class of its list or map. Cached per class and property. An annotation that
    // names no described class, or one other than the C++ type holds, is a programming error.
    static const MetaClass* itemClass(const MetaClass& cls, const std::string& property);

private:
    // A coordinate of a point or rectangle from an object's key, when the key is there.
    static void readCoordinate(const Value& json, const char* key, double& out) {
        if (!json.is_object())
            return;
        if (const auto it = json.find(key); it != json.end())
            out = toNumber(*it);
    }
    static void fillInstance(const MetaClass& cls, void* instance, const Value& json);
    static Value writeInstance(const MetaClass& cls, const void* instance);

    template <class F> static void forEachListItem(const Value& json, F&& f) {
        if (json.is_array()) {
            for (const Value& item : json) {
                f(item);
            }
        } else if (json.is_object()) {
            for (std::size_t i = 0;; ++i) {
                const auto it = json.find(std::to_string(i));
                if (it == json.end()) {
                    break;
                }
                f(*it);
            }
        }
    }

    template <class E> static void storeItem(E& slot, const Value& item) {
        if constexpr (MetaSharedType<E>) {
            if (!item.is_null()) {
                slot = std::make_shared<typename E::element_type>();
                fromJSON(*slot, item);
            }
        } else if constexpr (MetaDescribed<E> || OwnFromJSON<E>) {
            if (!item.is_null()) {
                fromJSON(slot, item);
            }
        } else {
            store(slot, item);
        }
    }
};

} // namespace orvane
