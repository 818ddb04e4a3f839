/*
 * Keeps one MetaDescriptor per MetaClass, found by address, each wrapping the MetaDescriptorJSON
 * cached for the same class.
 */
#include "orvane/meta/MetaDescriptor.h"

#include <memory>
#include <unordered_map>

namespace orvane {

const MetaDescriptor& MetaDescriptor::of(const MetaClass& cls) {
    static std::unordered_map<const MetaClass*, std::unique_ptr<MetaDescriptor>> cache;
    auto& slot = cache[&cls];
    if (!slot) {
        slot.reset(new MetaDescriptor(MetaDescriptorJSON::of(cls)));
    }
    return *slot;
}

const MetaDescriptorJSON::Annotations* MetaDescriptor::getClassAnnotation(std::string_view name) const {
    const auto& list = json_.getClassAnnotations(name);
    // A list that is returned therefore has at least one annotation.
    return list.empty() ? nullptr : &list;
}

} // namespace orvane
