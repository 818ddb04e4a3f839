// A list of values with suggestions for new ones. add and remove dispatch nothing: the view does.
#pragma once

#include "orvane/promise/Promise.h"
#include "utils/model/props/Prop.h"

namespace utils {

class PropArray : public Prop {
public:
    // Makes the list written when a value is added to an empty prop.
    using ListMaker = std::function<orvane::Value()>;
    // Suggestions for a typed text.
    using SuggestFunction = std::function<orvane::Promise<orvane::Value>(const std::string&)>;

    static orvane::Value plainList() { return orvane::Value::array(); }

    explicit PropArray(ListMaker cls = plainList, std::string name = {}, orvane::Value data = nullptr)
        : Prop(std::move(name), std::move(data)), cls(std::move(cls)) {}

    ListMaker cls;
    // A fixed list of suggestions, or none.
    orvane::Value autocompleteList;
    // Suggestions by typed text; asked before the fixed list.
    SuggestFunction autocompleteFunction;
    bool hasAutocomplete() const { return autocompleteFunction != nullptr || autocompleteList.is_array(); }

    bool contains(const orvane::Value& v) const;
    // Appends v, making the list first when the value is empty; throws std::runtime_error
    // "PropArray: invalid value" when the value is not a list.
    void add(const orvane::Value& v);
    // Removes the first occurrence of v.
    void remove(const orvane::Value& v);
};

} // namespace utils
