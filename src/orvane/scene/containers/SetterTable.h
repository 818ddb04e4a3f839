// The settable properties of a view class by name, through which setup(data) applies a JSON record.
// A subclass's table starts from its base's entries; values are converted as the object mapper does.
#pragma once

#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/Value.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace orvane {

template <class T> class SetterTable {
public:
    using Setter = std::function<void(T&, const Value&)>;

    SetterTable() = default;
    template <class B>
    requires(std::derived_from<T, B> && !std::same_as<T, B>) explicit SetterTable(const SetterTable<B>& base) {
        for (const auto& entry : base.entries()) {
            const auto& set = entry.second;
            entries_.emplace(entry.first, [set](T& target, const Value& value) { set(target, value); });
        }
    }

    // A later entry of the same name replaces the earlier (an inherited one too).
    SetterTable& add(std::string name, Setter set) {
        entries_.insert_or_assign(std::move(name), std::move(set));
        return *this;
    }
    template <class C, class M>
    requires std::derived_from<T, C> SetterTable& field(std::string name, M C::*member) {
        return add(std::move(name),
                   [member](T& target, const Value& value) { JSONUtils::store(target.*member, value); });
    }
    template <class C, class A>
    requires std::derived_from<T, C> SetterTable& writer(std::string name, void (C::*set)(A)) {
        return add(std::move(name), [set](T& target, const Value& value) {
            std::remove_cvref_t<A> converted{};
            JSONUtils::store(converted, value);
            (target.*set)(std::move(converted));
        });
    }

    // Sets the named property and answers true; false when the table has no such name.
    bool apply(T& target, std::string_view name, const Value& value) const {
        const auto it = entries_.find(name);
        if (it == entries_.end())
            return false;
        it->second(target, value);
        return true;
    }
    // Sets every property the object names; other keys, and a value that is no object, change nothing.
    void applyObject(T& target, const Value& object) const {
        if (!object.is_object())
            return;
        for (auto it = object.begin(); it != object.end(); ++it)
            apply(target, it.key(), it.value());
    }
    bool has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    const std::map<std::string, Setter, std::less<>>& entries() const { return entries_; }

private:
    std::map<std::string, Setter, std::less<>> entries_;
};

// A style record given by its fields, as a setup record names it: a copy of the current record (a
// new one when there is none) with the fields the object names set through R::fields(), nested
// records the same way. A value that is no object leaves the current record as it is.
template <class R> std::shared_ptr<R> recordWithFields(const std::shared_ptr<R>& current, const Value& fields) {
    if (!fields.is_object())
        return current;
    std::shared_ptr<R> out;
    if (!current)
        out = std::make_shared<R>();
    else if constexpr (requires { current->cloneSettings(); })
        out = current->cloneSettings();
    else
        out = current->clone();
    R::fields().applyObject(*out, fields);
    return out;
}

} // namespace orvane
