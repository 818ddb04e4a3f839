// The mapper's per-class view of a type description: readable and writable properties by name and the
// annotation lookups, made once per class and kept for the rest of the process.
#pragma once

#include "orvane/meta/MetaAnnotation.h"
#include "orvane/meta/MetaClass.h"
#include "orvane/meta/MetaProperty.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

class MetaDescriptorJSON {
public:
    using Properties = std::unordered_map<std::string, const MetaProperty*>;
    using Annotations = std::vector<const MetaAnnotation*>;

    static const MetaDescriptorJSON& of(const MetaClass& cls);
    template <MetaDescribed T> static const MetaDescriptorJSON& of() { return of(MetaClass::of<T>()); }

    MetaDescriptorJSON(const MetaDescriptorJSON&) = delete;
    MetaDescriptorJSON& operator=(const MetaDescriptorJSON&) = delete;

    const MetaClass& describedClass() const { return class_; }
    // Property name to property; its type() is the class of the declared type (nullptr when untyped).
    const Properties& gettables() const { return gettables_; }
    const Properties& settables() const { return settables_; }

    // The class's annotations of that name in declaration order (empty when none).
    const Annotations& getClassAnnotations(std::string_view name) const;
    bool hasClassAnnotations(std::string_view name) const { return !getClassAnnotations(name).empty(); }
    // The first class annotation of that name with an argument of exactly that key and value.
    const MetaAnnotation* getClassAnnotationWithFilter(std::string_view name, std::string_view key,
                                                       std::string_view value) const;
    const MetaAnnotation* getAnnotation(std::string_view property, std::string_view name) const;
    bool hasAnnotation(std::string_view property, std::string_view name) const {
        return getAnnotation(property, name) != nullptr;
    }
    const MetaClass* parent() const { return class_.parent(); }

private:
    explicit MetaDescriptorJSON(const MetaClass& cls);

    const MetaClass& class_;
    Properties gettables_;
    Properties settables_;
    std::map<std::string, Annotations, std::less<>> classAnnotations_;
    std::map<std::string, const MetaProperty*, std::less<>> byName_;
};

} // namespace orvane
