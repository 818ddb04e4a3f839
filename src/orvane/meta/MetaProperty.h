// One public property of a described class: name, access, declared type, annotations, and the type-erased
// read and write that go through the mapper's conversions.
#pragma once

#include "orvane/meta/MetaAnnotation.h"
#include "orvane/utils/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class MetaClass;

struct MetaProperty {
    enum class Access { ReadWrite, ReadOnly, WriteOnly };

    std::string name;
    Access access = Access::ReadWrite;
    bool variable = true; // a plain field; false for an accessor
    // Resolved on use, so that classes may name each other in their declared types.
    const MetaClass* (*declaredType)() = nullptr;
    std::vector<MetaAnnotation> annotations;
    std::function<Value(const void*)> get;        // empty when write-only
    std::function<void(void*, const Value&)> set; // empty when read-only

    // The class of the declared type; nullptr when untyped (a Value).
    const MetaClass* type() const { return declaredType ? declaredType() : nullptr; }
    bool readable() const { return access != Access::WriteOnly; }
    bool writable() const { return access != Access::ReadOnly; }

    const MetaAnnotation* annotation(std::string_view annotationName) const {
        for (const auto& a : annotations) {
            if (a.name == annotationName) {
                return &a;
            }
        }
        return nullptr;
    }
};

} // namespace orvane
