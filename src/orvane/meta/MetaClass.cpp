/*
 * Holds the one registry that owns the type descriptions of the process. Built-in kinds are
 * created with the registry, container types when typeOf first meets them, and described classes
 * when MetaBuilder hands them to add. The lookup maps hold plain pointers to the owned objects,
 * and no entry is ever removed.
 */
#include "orvane/meta/MetaClass.h"

namespace orvane {

struct MetaClass::Registry {
    // Held through unique_ptr so that a description keeps its address when the vector grows; the
    // maps and callers keep such addresses.
    std::vector<std::unique_ptr<MetaClass>> owned;
    std::map<std::string, const MetaClass*, std::less<>> byName;
    std::map<std::type_index, const MetaClass*> containers;
    // Filled in the order of the kinds table below. The accessors from boolean() to object() use
    // fixed positions, so the table and those indexes must change together.
    const MetaClass* builtins[7] = {};

    Registry() {
        const struct {
            Kind kind;
            const char* name;
            std::type_index type;
        } kinds[] = {
            {Kind::Boolean, "Boolean", typeid(bool)},    {Kind::Int, "int", typeid(std::int32_t)},
            {Kind::Uint, "uint", typeid(std::uint32_t)}, {Kind::Number, "Number", typeid(double)},
            {Kind::Text, "String", typeid(std::string)}, {Kind::List, "Array", typeid(Value)},
            {Kind::Map, "Object", typeid(Value)},
        };
        int i = 0;
        for (const auto& k : kinds) {
            owned.push_back(std::unique_ptr<MetaClass>(new MetaClass(k.kind, k.name, k.type, nullptr)));
            builtins[i++] = owned.back().get();
            byName.emplace(k.name, owned.back().get());
        }
    }
};

MetaClass::Registry& MetaClass::registry() {
    // Created on first call, so descriptions can be registered even while other files' statics are
    // being initialised.
    static Registry r;
    return r;
}

const MetaClass* MetaClass::forName(std::string_view qualifiedName) {
    const auto& byName = registry().byName;
    const auto it = byName.find(qualifiedName);
    return it == byName.end() ? nullptr : it->second;
}

const MetaClass& MetaClass::boolean() {
    return *registry().builtins[0];
}
const MetaClass& MetaClass::integer() {
    return *registry().builtins[1];
}
const MetaClass& MetaClass::uinteger() {
    return *registry().builtins[2];
}
const MetaClass& MetaClass::number() {
    return *registry().builtins[3];
}
const MetaClass& MetaClass::text() {
    return *registry().builtins[4];
}
const MetaClass& MetaClass::array() {
    return *registry().builtins[5];
}
const MetaClass& MetaClass::object() {
    return *registry().builtins[6];
}

// Found by C++ type and not by name, because names can coincide: vectors of std::string and of
// std::optional<std::string> are both called "List<String>". For the same reason these are not
// entered in byName, and forName does not find them. Untyped items show as "*", as in "Map<*>".
const MetaClass& MetaClass::container(Kind kind, std::type_index type, const MetaClass* element) {
    Registry& r = registry();
    if (const auto it = r.containers.find(type); it != r.containers.end()) {
        return *it->second;
    }
    std::string name = (kind == Kind::List ? "List<" : "Map<") + (element ? element->name() : "*") + ">";
    r.owned.push_back(std::unique_ptr<MetaClass>(new MetaClass(kind, std::move(name), type, element)));
    r.containers.emplace(type, r.owned.back().get());
    return *r.owned.back();
}

const MetaClass& MetaClass::add(std::unique_ptr<MetaClass> cls) {
    Registry& r = registry();
    // Checked before anything is stored, so a refused class leaves the registry as it was.
    // Built-in names such as "int" are taken too.
    if (r.byName.contains(cls->name())) {
        throw std::logic_error("MetaClass.add: the class name " + cls->name() + " is described twice");
    }
    r.owned.push_back(std::move(cls));
    const MetaClass& added = *r.owned.back();
    r.byName.emplace(added.name(), &added);
    return added;
}

} // namespace orvane
