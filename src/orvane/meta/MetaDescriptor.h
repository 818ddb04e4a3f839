// The debug dump's view of a type description: the same properties and annotations as MetaDescriptorJSON,
// with class annotations read as one list or none.
#pragma once

#include "orvane/meta/MetaDescriptorJSON.h"

namespace orvane {

class MetaDescriptor {
public:
    static const MetaDescriptor& of(const MetaClass& cls);
    template <MetaDescribed T> static const MetaDescriptor& of() { return of(MetaClass::of<T>()); }

    MetaDescriptor(const MetaDescriptor&) = delete;
    MetaDescriptor& operator=(const MetaDescriptor&) = delete;

    const MetaDescriptorJSON::Properties& gettables() const { return json_.gettables(); }
    const MetaDescriptorJSON::Properties& settables() const { return json_.settables(); }
    bool hasClassAnnotation(std::string_view name) const { return json_.hasClassAnnotations(name); }
    // All class annotations of that name, or nullptr when there is none.
    const MetaDescriptorJSON::Annotations* getClassAnnotation(std::string_view name) const;
    bool hasAnnotation(std::string_view property, std::string_view name) const {
        return json_.hasAnnotation(property, name);
    }
    const MetaAnnotation* getAnnotation(std::string_view property, std::string_view name) const {
        return json_.getAnnotation(property, name);
    }
    const MetaClass* parent() const { return json_.parent(); }

private:
    explicit MetaDescriptor(const MetaDescriptorJSON& json) : json_(json) {}

    const MetaDescriptorJSON& json_;
};

} // namespace orvane
