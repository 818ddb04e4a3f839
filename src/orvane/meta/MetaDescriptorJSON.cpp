/*
 * Indexes the properties and annotations of a MetaClass by name, the first time its descriptor is
 * asked for. The indexes point into the class's own vectors, so the class must be complete and
 * must outlive them; registered classes do both.
 */
#include "orvane/meta/MetaDescriptorJSON.h"

#include <memory>

namespace orvane {

const MetaDescriptorJSON& MetaDescriptorJSON::of(const MetaClass& cls) {
    static std::unordered_map<const MetaClass*, std::unique_ptr<MetaDescriptorJSON>> cache;
    auto& slot = cache[&cls];
    if (!slot) {
        slot.reset(new MetaDescriptorJSON(cls));
    }
    return *slot;
}

MetaDescriptorJSON::MetaDescriptorJSON(const MetaClass& cls) : class_(cls) {
    for (const MetaProperty& p : cls.properties()) {
        byName_.emplace(p.name, &p);
        // A read-write property lands in both maps, a read-only or write-only one in just one.
        if (p.readable()) {
            gettables_.emplace(p.name, &p);
        }
        if (p.writable()) {
            settables_.emplace(p.name, &p);
        }
    }
    for (const MetaAnnotation& a : cls.annotations()) {
        classAnnotations_[a.name].push_back(&a);
    }
}

const MetaDescriptorJSON::Annotations& MetaDescriptorJSON::getClassAnnotations(std::string_view name) const {
    // A shared empty list lets an unknown name return a reference without adding an entry to the
    // map.
    static const Annotations none;
    const auto it = classAnnotations_.find(name);
    return it == classAnnotations_.end() ? none : it->second;
}

const MetaAnnotation* MetaDescriptorJSON::getClassAnnotationWithFilter(std::string_view name, std::string_view key,
                                                                       std::string_view value) const {
    for (const MetaAnnotation* a : getClassAnnotations(name)) {
        // Every argument is tried, so a key given twice matches on either of its values.
        for (const auto& [k, v] : a->arguments) {
            if (k == key && v == value) {
                return a;
            }
        }
    }
    return nullptr;
}

const MetaAnnotation* MetaDescriptorJSON::getAnnotation(std::string_view property, std::string_view name) const {
    const auto it = byName_.find(property);
    // An unknown property and a missing annotation both give nullptr.
    return it == byName_.end() ? nullptr : it->second->annotation(name);
}

} // namespace orvane
