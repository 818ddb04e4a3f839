// Writes the type description of a class once, from member pointers and accessors:
//   MetaBuilder<Friend>("x.Friend").field("id", &Friend::id).annotateClass("ToJSON", {{"a", "id"}}).build()
#pragma once

#include "orvane/meta/MetaClass.h"
#include "orvane/utils/JSONUtils.h"

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace orvane {

// Collects the properties and annotations of T in a MetaClass that nobody else can see yet, and
// hands it to the registry in build, which therefore has to be the last call. Member pointers are
// wrapped in lambdas that cast a void pointer straight back to T, so whatever calls get or set
// must pass the address of a T, not of one of its bases. Declarations end in add, which refuses a
// name T declares twice but lets T replace an inherited property. An annotation goes to the
// property added last.
template <class T> class MetaBuilder {
public:
    explicit MetaBuilder(std::string qualifiedName)
        : cls_(new MetaClass(MetaClass::Kind::Instance, std::move(qualifiedName), typeid(T), nullptr)) {}

    // Inherits the base's properties (with their annotations); its class annotations stay the base's own.
    template <MetaDescribed Base>
    requires std::derived_from<T, Base> MetaBuilder& parent() {
        // Asking for the base's description builds it first if needed, so its property list is
        // complete when it is copied here.
        const MetaClass& base = MetaClass::of<Base>();
        if (cls_->parent_) {
            throw std::logic_error("MetaBuilder.parent: " + cls_->name() + " already has a parent");
        }
        cls_->parent_ = &base;
        for (const MetaProperty& p : base.properties()) {
            // This lets parent come after some fields: a name T has already declared keeps T's
            // version.
            if (own_.contains(p.name)) {
                continue; // overridden by the subclass
            }
            MetaProperty q = p;
            if (p.get) {
                // The pointer goes through T before Base because a void pointer may only be cast
                // back to the type it came from. The second cast then adjusts the address when
                // Base does not sit at the start of T, as with a second base class.
                q.get = [g = p.get](const void* o) { return g(static_cast<const Base*>(static_cast<const T*>(o))); };
            }
            if (p.set) {
                q.set = [s = p.set](void* o, const Value& v) { s(static_cast<Base*>(static_cast<T*>(o)), v); };
            }
            cls_->properties_.push_back(std::move(q));
        }
        return *this;
    }

    template <class M> MetaBuilder& field(std::string name, M T::*member) {
        static_assert(!std::is_function_v<M>, "MetaBuilder.field: use accessor, getter or setter for methods");
        static_assert(!std::is_const_v<M>, "MetaBuilder.field: use getter for a constant field");
        MetaProperty p;
        p.name = std::move(name);
        // Only the function's address is kept. Calling it here for a class that has a field of its
        // own type would enter that class's metaClass() again while it is still building.
        p.declaredType = &MetaClass::typeOf<M>;
        p.get = [member](const void* o) { return JSONUtils::toJSON(static_cast<const T*>(o)->*member); };
        p.set = [member](void* o, const Value& v) { JSONUtils::store(static_cast<T*>(o)->*member, v); };
        return add(std::move(p));
    }

    // A read-write accessor; the write starts from the current value so nested instances update in place.
    template <class R, class A> MetaBuilder& accessor(std::string name, R (T::*get)() const, void (T::*set)(A)) {
        using Type = std::remove_cvref_t<R>;
        // Types are compared without const and reference, so a getter returning const std::string&
        // pairs with a setter taking std::string.
        static_assert(std::is_same_v<Type, std::remove_cvref_t<A>>, "MetaBuilder.accessor: getter and setter types");
        MetaProperty p;
        p.name = std::move(name);
        p.variable = false;
        p.declaredType = &MetaClass::typeOf<Type>;
        p.get = [get](const void* o) { return JSONUtils::toJSON((static_cast<const T*>(o)->*get)()); };
        p.set = [get, set](void* o, const Value& v) {
            T* self = static_cast<T*>(o);
            // This is a copy, even when the getter returns a reference. If store throws, the
            // setter is not called.
            Type value = (self->*get)();
            JSONUtils::store(value, v);
            (self->*set)(std::move(value));
        };
        return add(std::move(p));
    }

    template <class R> MetaBuilder& getter(std::string name, R (T::*get)() const) {
        MetaProperty p;
        p.name = std::move(name);
        // Since set stays empty, the access value has to say so: it keeps the property out of the
        // settables in MetaDescriptorJSON.
        p.access = MetaProperty::Access::ReadOnly;
        p.variable = false;
        p.declaredType = &MetaClass::typeOf<std::remove_cvref_t<R>>;
        p.get = [get](const void* o) { return JSONUtils::toJSON((static_cast<const T*>(o)->*get)()); };
        return add(std::move(p));
    }

    template <class A> MetaBuilder& setter(std::string name, void (T::*set)(A)) {
        using Type = std::remove_cvref_t<A>;
        MetaProperty p;
        p.name = std::move(name);
        p.access = MetaProperty::Access::WriteOnly;
        p.variable = false;
        p.declaredType = &MetaClass::typeOf<Type>;
        p.set = [set](void* o, const Value& v) {
            // With no getter there is no current value to start from, so store works on a default
            // one, such as 0 for a std::uint32_t. The type must be default-constructible.
            Type value{};
            JSONUtils::store(value, v);
            (static_cast<T*>(o)->*set)(std::move(value));
        };
        return add(std::move(p));
    }

    // Annotates the property declared last.
    MetaBuilder& annotate(std::string name, MetaAnnotation::Arguments arguments = {}) {
        // Call this straight after the property it belongs to, since adding others can move the
        // vector's elements and leave last_ pointing at the old place.
        if (!last_) {
            throw std::logic_error("MetaBuilder.annotate: " + cls_->name() + " has no property to annotate yet");
        }
        last_->annotations.push_back({std::move(name), std::move(arguments)});
        return *this;
    }

    MetaBuilder& annotateClass(std::string name, MetaAnnotation::Arguments arguments = {}) {
        cls_->annotations_.push_back({std::move(name), std::move(arguments)});
        return *this;
    }

    // Registers the description; call once, from the class's metaClass().
    const MetaClass& build() {
        if (!cls_) {
            throw std::logic_error("MetaBuilder.build: already built");
        }
        // The properties leave with the class, so the builder drops its pointer into them.
        last_ = nullptr;
        return MetaClass::add(std::move(cls_));
    }

private:
    // An override takes the inherited property's place in the list but none of its annotations.
    // With id and name inherited, declaring id again keeps the order id, name, and the new id
    // starts without annotations.
    MetaBuilder& add(MetaProperty p) {
        if (!own_.insert(p.name).second) {
            throw std::logic_error("MetaBuilder.field: " + cls_->name() + "." + p.name + " is declared twice");
        }
        auto& props = cls_->properties_;
        for (auto& existing : props) {
            if (existing.name == p.name) { // replaces the inherited one
                existing = std::move(p);
                last_ = &existing;
                return *this;
            }
        }
        props.push_back(std::move(p));
        last_ = &props.back();
        return *this;
    }

    std::unique_ptr<MetaClass> cls_;
    // Names declared by T itself. Inherited ones are left out, which is how add tells an override
    // from a repeated declaration.
    std::set<std::string, std::less<>> own_;
    MetaProperty* last_ = nullptr; // stays valid until the next property is added
};

} // namespace orvane
