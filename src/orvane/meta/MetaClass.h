// The type description of one class as the JSON mapper sees it (qualified name, properties, annotations,
// base), registered once per class through MetaBuilder; also the built-in kinds a declared type can have.
#pragma once

#include "orvane/meta/MetaAnnotation.h"
#include "orvane/meta/MetaProperty.h"
#include "orvane/utils/Value.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace orvane {

class MetaClass;
template <class T> class MetaBuilder;

// A class takes part in mapping by providing `static const orvane::MetaClass& metaClass();`.
template <class T>
concept MetaDescribed = requires {
    { T::metaClass() } -> std::same_as<const MetaClass&>;
};

// A class that maps itself with its own fromJSON / toJSON; the mapper calls those in place of a description.
template <class T>
concept OwnFromJSON = requires(T& t, const Value& v) {
    t.fromJSON(v);
};

template <class T>
concept OwnToJSON = requires(const T& t) {
    { t.toJSON() } -> std::convertible_to<Value>;
};

template <class T>
concept MetaListType = requires {
    typename T::value_type;
}
&&std::same_as<T, std::vector<typename T::value_type>>;

template <class T>
concept MetaMapType = requires {
    typename T::mapped_type;
}
&&std::same_as<T, std::map<std::string, typename T::mapped_type>>;

template <class T>
concept MetaSharedType = requires {
    typename T::element_type;
}
&&std::same_as<T, std::shared_ptr<typename T::element_type>>;

// An optional basic value (a text that may be null): mapped as its value, null when empty.
template <class T>
concept MetaOptionalType = requires {
    typename T::value_type;
}
&&std::same_as<T, std::optional<typename T::value_type>>;

class MetaClass {
public:
    // List is a typed list (std::vector), Map a keyed map (std::map with text keys), Instance a described class.
    enum class Kind { Boolean, Int, Uint, Number, Text, List, Map, Instance };

    MetaClass(const MetaClass&) = delete;
    MetaClass& operator=(const MetaClass&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    bool isBasic() const { return kind_ <= Kind::Text; }
    std::type_index type() const { return type_; }
    // Items of a List or Map; nullptr when they are untyped.
    const MetaClass* element() const { return element_; }
    const MetaClass* parent() const { return parent_; }
    // Own and inherited properties, inherited first.
    const std::vector<MetaProperty>& properties() const { return properties_; }
    const std::vector<MetaAnnotation>& annotations() const { return annotations_; }

    // The described class or built-in kind registered under this name, else nullptr.
    static const MetaClass* forName(std::string_view qualifiedName);

    static const MetaClass& boolean();
    static const MetaClass& integer();
    static const MetaClass& uinteger();
    static const MetaClass& number();
    static const MetaClass& text();
    static const MetaClass& array();  // a list of untyped values
    static const MetaClass& object(); // a plain object of untyped values

    // The description of T itself; a subclass that did not describe itself is a programming error.
    template <MetaDescribed T> static const MetaClass& of() {
        const MetaClass& cls = T::metaClass();
        if (cls.type() != std::type_index(typeid(T))) {
            throw std::logic_error("MetaClass.of: a subclass of " + cls.name() + " has no description of its own");
        }
        return cls;
    }

    // The class of a declared C++ type; nullptr for an untyped Value and for a class that maps itself.
    template <class T> static const MetaClass* typeOf() {
        // Untyped, as far as descriptions go: values, classes that map themselves, and the display's
        // points and rectangles, which JSONUtils maps by their coordinates.
        if constexpr (std::same_as<T, Value> || (!MetaDescribed<T> && (OwnFromJSON<T> || OwnToJSON<T>)) ||
                      std::same_as<T, rt::Point> || std::same_as<T, rt::Rectangle>) {
            return nullptr;
        } else if constexpr (std::same_as<T, bool>) {
            return &boolean();
        } else if constexpr (std::same_as<T, std::int32_t>) {
            return &integer();
        } else if constexpr (std::same_as<T, std::uint32_t>) {
            return &uinteger();
        } else if constexpr (std::same_as<T, double>) {
            return &number();
        } else if constexpr (std::same_as<T, std::string>) {
            return &text();
        } else if constexpr (MetaSharedType<T>) {
            return typeOf<typename T::element_type>();
        } else if constexpr (MetaOptionalType<T>) {
            return typeOf<typename T::value_type>();
        } else if constexpr (MetaListType<T>) {
            static const MetaClass& cls = container(Kind::List, typeid(T), typeOf<typename T::value_type>());
            return &cls;
        } else if constexpr (MetaMapType<T>) {
            static const MetaClass& cls = container(Kind::Map, typeid(T), typeOf<typename T::mapped_type>());
            return &cls;
        } else {
            static_assert(MetaDescribed<T>, "MetaClass.typeOf: a mapped property needs bool, std::int32_t, "
                                            "std::uint32_t, double, std::string, Value, a described class, "
                                            "or a std::vector, std::map or std::shared_ptr of those");
            return &of<T>();
        }
    }

private:
    template <class T> friend class MetaBuilder;
    struct Registry;

    MetaClass(Kind kind, std::string name, std::type_index type, const MetaClass* element)
        : kind_(kind), name_(std::move(name)), type_(type), element_(element) {}

    static Registry& registry();
    static const MetaClass& container(Kind kind, std::type_index type, const MetaClass* element);
    // Takes ownership and makes the class findable by name; a name used twice is a programming error.
    static const MetaClass& add(std::unique_ptr<MetaClass> cls);

    Kind kind_;
    std::string name_;
    std::type_index type_;
    const MetaClass* element_ = nullptr;
    const MetaClass* parent_ = nullptr;
    std::vector<MetaProperty> properties_;
    std::vector<MetaAnnotation> annotations_;
};

} // namespace orvane
