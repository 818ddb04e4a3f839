// The settable properties of a view class by name, through which setup(data) applies a JSON record.
// A subclass's table starts from its base's entries; values are converted as the object mapper does.
#pragma once

#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/Value.h"

#include <concepts>
#include <functional>
#include <map>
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
    bool has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    const std::map<std::string, Setter, std::less<>>& entries() const { return entries_; }

private:
    std::map<std::string, Setter, std::less<>> entries_;
};

} // namespace orvane
